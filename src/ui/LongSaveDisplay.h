#pragma once

#include "save/SaveProgress.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <functional>

namespace zelk::ui {

// Shows a save that takes longer than half a second: a busy cursor, and the bar (in place of
// the status line) with the step under way as its tooltip. A quick save shows neither, so
// nothing flickers. Both go when the display is destroyed, however the save ended.
class LongSaveDisplay : public SaveProgress {
public:
    static constexpr qint64 kShownAfterMs = 500;
    using Elapsed = std::function<qint64()>; // milliseconds since the save began

    explicit LongSaveDisplay(QProgressBar& bar, Elapsed elapsed = {});
    ~LongSaveDisplay() override;
    LongSaveDisplay(const LongSaveDisplay&) = delete;
    LongSaveDisplay& operator=(const LongSaveDisplay&) = delete;

    void step(int done, int total, const std::string& what) override;

private:
    QProgressBar& bar_;
    QElapsedTimer timer_;
    Elapsed elapsed_;
    bool shown_ = false;
};

} // namespace zelk::ui
