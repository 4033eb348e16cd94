/*
 * Shows a splash picture with a progress bar and the name being read. The bar is a white frame
 * whose width the caller sets in pixels. Each update repaints its widget at once, so it appears
 * even while no events are processed. Once close() has set closed_, show() has no effect any more.
 */
#include "ui/TForm3.h"

#include "ui/Artwork.h"
#include "ui/DisplayText.h"

#include <QGuiApplication>
#include <QScreen>

namespace zelk::ui {
namespace {

QLabel* whiteLabel(const QString& text, int x, int y, QWidget* parent, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet("color: white; background: transparent;");
    label->move(x, y);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

TForm3::TForm3() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("Form3");
    setFixedSize(400, 256);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 400, 256);
    Image1->setPixmap(splashPicture());
    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(40, 80, 321, 18);
    Shape1->setStyleSheet("background: white; border: none;");
    Label2 = whiteLabel("Reading:", 40, 104, this, "Label2");
    Label1 = whiteLabel("", 88, 104, this, "Label1");
    // The label starts without text, so its width is set by hand to leave room for the names to
    // come: from 88 to 388 in a window 400 wide.
    Label1->resize(300, Label2->sizeHint().height());
}

void TForm3::show() {
    if (closed_) {
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    QWidget::show();
    Image1->repaint();
}

void TForm3::setBarWidth(int pixels) {
    Shape1->resize(pixels, Shape1->height());
    // A width of 0 hides the bar altogether.
    Shape1->setVisible(pixels > 0);
    Shape1->repaint();
}

void TForm3::showName(const std::string& name) {
    Label1->setText(toDisplay(name));
    Label1->repaint();
}

void TForm3::close() {
    if (!closed_) {
        closed_ = true;
        hide();
    }
}

} // namespace zelk::ui
