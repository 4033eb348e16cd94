/*
 * Shows release notes in a read-only window beside the main one. showNotes places the window when
 * it is hidden, brings it to the front and replaces its text; Escape and the button only hide it,
 * so the same window serves the next call. While visible it stays where the player put it.
 */
#include "ui/TForm4.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace zelk::ui {

TForm4::TForm4() : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("Form4");
    setWindowTitle("Release Notes");
    setFixedSize(532, 413);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(4, 4, 525, 377);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Button1 = new QPushButton("Close", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(229, 384, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

void TForm4::showNotes(const QString& notes, const QWidget& owner) {
    if (!isVisible()) {
        placeBeside(owner);
    }
    show();
    raise();
    Memo1->setPlainText(notes);
}

void TForm4::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm4::placeBeside(const QWidget& owner) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QRect main = owner.frameGeometry();
    const QSize size = frameGeometry().size();
    // QRect::right() is the last pixel inside, hence the + 1. With the main window at 100 to 899
    // and notes 540 wide, x is 900 and needs 1440 pixels. A screen 1366 wide is too narrow, the
    // left side gives -440, and so the notes go over the main window at 360.
    QPoint at(main.right() + 1, main.top()); // to the right
    if (at.x() + size.width() > area.right() + 1) {
        at.setX(main.left() - size.width()); // to the left
    }
    if (at.x() < area.left()) {
        // Over the main window's right part, below its title, so that its left panel and
        // title stay in view.
        at = QPoint(main.right() + 1 - size.width(), main.top() + 40);
    }
    at.setX(
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    at.setY(
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    move(at);
}

} // namespace zelk::ui
