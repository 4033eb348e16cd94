#include "ui/LongTaskDisplay.h"

#include "ui/DisplayText.h"

#include <QApplication>

namespace zelk::ui {
namespace {

// Swallows the player's input while it is installed.
class InputDrop : public QObject {
protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

LongTaskDisplay::LongTaskDisplay(QProgressBar& bar, Elapsed elapsed)
    : bar_(bar), elapsed_(std::move(elapsed)) {
    timer_.start();
    if (!elapsed_) {
        elapsed_ = [this] { return timer_.elapsed(); };
    }
}

LongTaskDisplay::~LongTaskDisplay() {
    InputDrop drop;
    QCoreApplication::instance()->installEventFilter(&drop);
    QCoreApplication::processEvents(); // delivers what waited, into the drop
    QCoreApplication::instance()->removeEventFilter(&drop);
    if (shown_) {
        bar_.hide();
        QApplication::restoreOverrideCursor();
    }
}

void LongTaskDisplay::step(int done, int total, const std::string& what) {
    if (!shown_ && elapsed_() < kShownAfterMs) {
        return;
    }
    if (!shown_) {
        shown_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bar_.show();
        // What a dialog closed just before the task covered is painted over once.
        bar_.window()->repaint();
    }
    bar_.setRange(0, total);
    bar_.setValue(done);
    bar_.setToolTip(toDisplay(what));
    // The task runs on the window's own thread: paint now rather than run the event loop,
    // which would let a click or a close reach the window halfway through.
    bar_.repaint();
}

} // namespace zelk::ui
