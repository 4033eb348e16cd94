#include "ui/LongTaskDisplay.h"

#include "ui/DroppedInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace zelk {
namespace {

bool busyCursorShown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

struct LongSaveCase {
    const char* name;
    std::vector<qint64> elapsedAtEachStep;
    std::vector<bool> shownAfterEachStep;
};

class LongTaskDisplayTest : public ::testing::TestWithParam<LongSaveCase> {};

// Neither bar nor busy cursor until the save has run half a second; from then on both stay,
// with the step under way, until the display goes.
TEST_P(LongTaskDisplayTest, ShowsTheBarAndBusyCursorOnlyOnceASaveTakesLong) {
    QWidget window;
    QProgressBar bar(&window);
    bar.hide();
    window.show();
    const LongSaveCase& c = GetParam();
    std::size_t at = 0;
    {
        ui::LongTaskDisplay display(bar, [&] { return c.elapsedAtEachStep[at]; });
        const int total = static_cast<int>(c.elapsedAtEachStep.size());
        for (at = 0; at < c.elapsedAtEachStep.size(); ++at) {
            const std::string what = "Moving Car" + std::to_string(at) + " to bak";
            display.step(static_cast<int>(at), total, what);
            EXPECT_EQ(bar.isVisible(), c.shownAfterEachStep[at]) << at;
            EXPECT_EQ(busyCursorShown(), c.shownAfterEachStep[at]) << at;
            if (c.shownAfterEachStep[at]) {
                EXPECT_EQ(bar.value(), static_cast<int>(at));
                EXPECT_EQ(bar.maximum(), total);
                EXPECT_EQ(bar.toolTip().toStdString(), what);
            }
        }
    }
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, LongTaskDisplayTest,
    ::testing::Values(LongSaveCase{"Quick", {0, 120, 499}, {false, false, false}},
                      LongSaveCase{"LongFromTheStart", {500, 900}, {true, true}},
                      LongSaveCase{
                          "TurnsLongHalfway", {10, 300, 650, 700}, {false, false, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// Input made while the task ran waits in the queue; it must not tick a box or close the window
// once the task has ended, nor be lost for a dialog the task opens or for anything done after.
TEST(DroppedInput, DropsWhatThePlayerDidToTheWindowDuringTheTask) {
    QWidget window;
    QProgressBar bar(&window);
    QCheckBox box("Car", &window);
    box.move(0, 30);
    window.show();
    QCheckBox dialogBox("Retry");
    dialogBox.show();
    const auto postPress = [](QWidget& target) {
        QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}));
        QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, {}));
    };
    {
        const ui::DroppedInput dropped(window);
        ui::LongTaskDisplay display(bar, [] { return qint64{900}; });
        postPress(box);
        QCoreApplication::postEvent(&window, new QCloseEvent);
        display.step(1, 2, "Moving Car1 to bak");
        postPress(dialogBox);
        QCoreApplication::processEvents(); // a dialog of the task's own runs its loop
        EXPECT_TRUE(dialogBox.isChecked());
    }
    EXPECT_FALSE(box.isChecked());
    EXPECT_TRUE(window.isVisible());

    postPress(box);
    QCoreApplication::processEvents();
    EXPECT_TRUE(box.isChecked());
}

} // namespace
} // namespace zelk
