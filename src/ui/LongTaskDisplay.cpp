#include "ui/LongTaskDisplay.h"

#include "ui/DisplayText.h"

#include <QApplication>

namespace zelk::ui {

LongTaskDisplay::LongTaskDisplay(QProgressBar& bar, Elapsed elapsed)
    : bar_(bar), elapsed_(std::move(elapsed)) {
    timer_.start();
    if (!elapsed_) {
        elapsed_ = [this] { return timer_.elapsed(); };
    }
}

LongTaskDisplay::~LongTaskDisplay() {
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
    }
    bar_.setRange(0, total);
    bar_.setValue(done);
    bar_.setToolTip(toDisplay(what));
    // The task runs on the window's own thread: paint now rather than run the event loop,
    // which would let a click or a close reach the window halfway through.
    bar_.repaint();
}

} // namespace zelk::ui
