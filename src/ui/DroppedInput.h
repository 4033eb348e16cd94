#pragma once

#include <QObject>
#include <QWidget>

namespace zelk::ui {

// A save, an install or an undo runs on the window's own thread, and so does the reading of the
// folder after it: clicks, keys (shortcuts included) and a close made meanwhile wait in the
// queue. They were aimed at a window that no longer shows what the player saw, so they are
// dropped when this goes instead of acting on the state after the task. Dialogs the task itself
// opens take input as usual.
class DroppedInput : private QObject {
public:
    explicit DroppedInput(QWidget& window);
    ~DroppedInput() override;
    DroppedInput(const DroppedInput&) = delete;
    DroppedInput& operator=(const DroppedInput&) = delete;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget& window_;
};

} // namespace zelk::ui
