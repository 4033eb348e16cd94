#pragma once

#include "platform/StepProgress.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <functional>

namespace zelk::ui {

// Shows a save or an install that takes longer than half a second: a busy cursor, and the bar
// (in place of the status line) with the step under way as its tooltip. A quick one shows
// neither, so nothing flickers. Both go when the display is destroyed, however the task ended.
// The player's input meanwhile is DroppedInput's.
class LongTaskDisplay : public StepProgress {
public:
    static constexpr qint64 kShownAfterMs = 500;
    static constexpr qint64 kRepaintEveryMs = 100;
    using Elapsed = std::function<qint64()>; // milliseconds since the task began

    explicit LongTaskDisplay(QProgressBar& bar, Elapsed elapsed = {});
    ~LongTaskDisplay() override;
    LongTaskDisplay(const LongTaskDisplay&) = delete;
    LongTaskDisplay& operator=(const LongTaskDisplay&) = delete;

    void step(int done, int total, const std::string& what) override;

private:
    QProgressBar& bar_;
    QElapsedTimer timer_;
    Elapsed elapsed_;
    bool shown_ = false;
    qint64 paintedAt_ = 0;
};

} // namespace zelk::ui
