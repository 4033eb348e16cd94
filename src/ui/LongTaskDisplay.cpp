#include "ui/LongTaskDisplay.h"

#include "ui/DisplayText.h"

#include <QApplication>
#include <QWidget>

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
    const qint64 now = elapsed_();
    if (!shown_ && now < kShownAfterMs) {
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
    // Paint now rather than run the event loop, which would let a timer or a queued event act
    // halfway through the task. The whole window, now and then: a dialog closed just before the
    // task began, or a window moved across it, leaves its picture behind otherwise.
    if (now - paintedAt_ >= kRepaintEveryMs) {
        paintedAt_ = now;
        bar_.window()->repaint();
    } else {
        bar_.repaint();
    }
}

} // namespace zelk::ui
