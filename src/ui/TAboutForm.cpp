/*
 * Builds a fixed-size box of labels once, in the constructor, and refreshes the title, version and
 * description on every showAbout. The form installs itself as event filter on the link label, so a
 * left click released there passes through eventFilter and About_LinkClick to the Shell. That
 * Shell is held by reference and must outlive the form.
 */
#include "ui/TAboutForm.h"

#include "ui/Artwork.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace zelk::ui {
namespace {

QLabel* label(QWidget* parent, const char* name, int x, int y) {
    auto* created = new QLabel(parent);
    created->setObjectName(name);
    created->move(x, y);
    return created;
}

} // namespace

TAboutForm::TAboutForm(Shell& shell, const AboutDetails& details)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      shell_(shell), details_(details) {
    setObjectName("AboutForm");
    setWindowTitle("About ...");
    setFixedSize(256, 176);

    Image1 = label(this, "Image1", 16, 8);
    Image1->setFixedSize(32, 32);
    Image1->setPixmap(QPixmap::fromImage(applicationIconImage(32)));
    LTitle = label(this, "LTitle", 64, 8);
    LVersi = label(this, "LVersi", 64, 28);
    LDescr = label(this, "LDescr", 8, 48);
    LDescr->setWordWrap(true);
    LDescr->setFixedWidth(240);
    LDescr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(4, 128, 248, 2);
    Label3 = label(this, "Label3", 8, 138);
    Label3->setText(details_.credit);
    Label3->adjustSize();
    About_Link = label(this, "About_Link", 8, 154);
    About_Link->setText(details_.webAddress);
    QFont linkFont = About_Link->font();
    linkFont.setUnderline(true);
    About_Link->setFont(linkFont);
    QPalette linkColours = About_Link->palette();
    linkColours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    About_Link->setPalette(linkColours);
    About_Link->setCursor(Qt::PointingHandCursor);
    About_Link->adjustSize();
    About_Link->installEventFilter(this);
}

void TAboutForm::showAbout() {
    // Only the first showing centres the box; later ones leave it where the user moved it. The
    // flag is set even when no primary screen was found.
    if (!placed_) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // On an available area of 1920 x 1040 at the origin, the centres are (959, 519) and
            // (127, 87), so the box goes to (832, 432).
            move(screen->availableGeometry().center() - rect().center());
        }
        placed_ = true;
    }
    LTitle->setText("ZELK Manager by Jalvo");
    LTitle->adjustSize();
    LVersi->setText("Version " ZELK_VERSION);
    LVersi->adjustSize();
    LDescr->setText("Install and manage ZELK add-on cars and tracks.");
    LDescr->adjustSize();
    // show() changes nothing for a box already open behind other windows; raise() and
    // activateWindow() bring that one forward.
    show();
    raise();
    activateWindow();
}

void TAboutForm::About_LinkClick() {
    shell_.open(details_.webAddress);
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == About_Link && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        About_LinkClick();
        // True ends the event here; the label does not get this release.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TAboutForm::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

} // namespace zelk::ui
