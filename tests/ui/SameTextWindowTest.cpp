/*
 * Builds a game folder in which two cars, and two sceneries, show identical text, drives the main
 * window over it and checks that ticks and panels stay with the right item. Text cannot tell such
 * lines apart, so the helpers find and report lines by folder name. The fixture writes the folder
 * and starts the window; each parameterised step then acts on it, and the resulting ticks of both
 * lists are compared with the expected maps. The fixture's window pointer refers to a window the
 * harness owns, so a step that restarts must go through the fixture's start().
 */
#include "MainWindowHarness.h"
#include "support/GameFolderBuilder.h"

#include <QRadioButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace zelk {
namespace {

using fixtures::MainWindowHarness;
using Ticks = std::map<std::string, bool>;

// Two cars or sceneries that show the same text are two lines with two ticks: each line stands
// for its own item through display formats, sorting, All/None, presets, Revert and the save.
class SameTextTest : public ::testing::Test {
public:
    void SetUp() override {
        const std::string root = harness.game.path();
        // Two versions of one car: Falcon_GT installed, its copy Falcon_GT_v2 parked.
        fixtures::writeCar(root, "Falcon_GT", {"Falcon GT", "Falcon GT Sport 2003", 7});
        // The last value, 7 against 8, is what the panel test uses besides the folder to tell the
        // copy from the original.
        fixtures::writeCar(root, "Falcon_GT_v2", {"Falcon GT", "Falcon GT Sport 2003", 8}, true);
        fixtures::writeCar(root, "Kestrel", {"Kestrel", "Kestrel Rally", 4});
        // Two sceneries of one title: Alps registered, Coast not.
        const fixtures::ScenerySpec alps{"alps", "Mountain Road", {{"Up"}}};
        fixtures::writeScenery(root, "Alps", alps);
        // Two entries against one for Alps, so the list in the panel shows which of the two
        // sceneries was picked.
        fixtures::writeScenery(root, "Coast", {"coast", "Mountain Road", {{"Shore"}, {"Cliff"}}});
        fixtures::writeFrontEnd(root, {alps});
        // The set names the copy alone, so choosing it must untick Falcon_GT and Kestrel as well
        // as tick Falcon_GT_v2.
        fixtures::writeFile(harness.game / "rumm.ini", "[Set1]\r\nName=Copy\r\nFalcon_GT_v2\r\n");
        start();
    }
    // Each call replaces the harness's window and destroys the previous one, so the pointer is
    // taken anew here; widget pointers kept from before the call dangle. The car page is brought
    // to the front because the buttons act on the page showing.
    void start() {
        window = &harness.start();
        window->PageControl1->setCurrentIndex(0);
    }
    std::string folderOf(const ui::CheckListBox* list, int row) const {
        // Lines hold entries counted from 0 while the catalogue is asked by numbers from 1: entry
        // 0 is car 1. Going through the entry, not the row, keeps the answer right once sorting
        // has moved the lines.
        const int entry = list->lineEntry(row);
        return list == window->CLBox1 ? window->catalogue().car(entry + 1).folder
                                      : window->catalogue().scenery(entry + 1).folderName;
    }
    int rowOf(ui::CheckListBox* list, const std::string& folder) const {
        for (int row = 0; row < list->count(); ++row) {
            if (folderOf(list, row) == folder) {
                return row;
            }
        }
        return -1;
    }
    // Flips the tick, so the result depends on the state before; the row is looked up on each call
    // because sorting can change it.
    void toggle(ui::CheckListBox* list, const std::string& folder) {
        list->setCurrentRow(rowOf(list, folder));
        QTest::keyClick(list, Qt::Key_Space);
    }
    // Each line's tick by the folder of its item; every item has one line, whose tick is its own.
    Ticks lineTicks(const ui::CheckListBox* list) const {
        Ticks ticks;
        for (int row = 0; row < list->count(); ++row) {
            ticks[folderOf(list, row)] = list->isChecked(row);
        }
        // The window's catalogue must agree with what the list shows. For the other list the first
        // half of the condition is already true, so at() is not reached; for the list under test
        // it throws if an item has no line.
        const Catalogue& catalogue = window->catalogue();
        for (const CarEntry& car : catalogue.cars) {
            EXPECT_TRUE(list != window->CLBox1 || ticks.at(car.folder) == car.enabled);
        }
        for (const SceneryEntry& scenery : catalogue.sceneries) {
            EXPECT_TRUE(list != window->CLBox3 || ticks.at(scenery.folderName) == scenery.ticked);
        }
        // Two lines standing for the same folder would share one key and leave the map smaller
        // than the list, for example 2 keys for 3 lines.
        EXPECT_EQ(ticks.size(), static_cast<std::size_t>(list->count()));
        return ticks;
    }
    // The player's usual moves: the copy instead of the car, Coast instead of Alps.
    void swap() {
        // Four flips from the state on disk; a second call would undo the first.
        toggle(window->CLBox1, "Falcon_GT");
        toggle(window->CLBox1, "Falcon_GT_v2");
        toggle(window->CLBox3, "Alps");
        toggle(window->CLBox3, "Coast");
    }
    static void press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void allFormatsAndSorted() {
        for (ui::RadioGroup* group : {window->RGDisplay, window->RGDisplay2}) {
            for (QRadioButton* format : group->findChildren<QRadioButton*>()) {
                format->click();
            }
            // Ends on the first format again, so the sorting below starts from a known display.
            group->findChildren<QRadioButton*>().at(0)->click();
        }
        window->CBSort->click();
        window->CBSort2->click();
    }

    MainWindowHarness harness;
    ui::TForm1* window = nullptr;
};

// A step receives a freshly started window; cars and sceneries are the ticks expected afterwards,
// by folder.
struct SameTextStep {
    const char* name;
    std::function<void(SameTextTest&)> act;
    Ticks cars;
    Ticks sceneries;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SameTextStep.
void PrintTo(const SameTextStep& step, std::ostream* os) {
    *os << step.name;
}

// Uses WithParamInterface because SameTextTest already derives from Test; TestWithParam would add
// a second Test base.
class SameTextSteps : public SameTextTest, public ::testing::WithParamInterface<SameTextStep> {};

TEST_P(SameTextSteps, EachLineKeepsItsOwnItemsTick) {
    GetParam().act(*this);
    EXPECT_EQ(lineTicks(window->CLBox1), GetParam().cars);
    EXPECT_EQ(lineTicks(window->CLBox3), GetParam().sceneries);
}

const Ticks kCarsAsOnDisk = {{"Falcon_GT", true}, {"Falcon_GT_v2", false}, {"Kestrel", true}};
const Ticks kCarsSwapped = {{"Falcon_GT", false}, {"Falcon_GT_v2", true}, {"Kestrel", true}};
const Ticks kSceneriesAsOnDisk = {{"Alps", true}, {"Coast", false}};
const Ticks kSceneriesSwapped = {{"Alps", false}, {"Coast", true}};

INSTANTIATE_TEST_SUITE_P(
    Steps, SameTextSteps,
    ::testing::Values(
        SameTextStep{"AsStarted", [](SameTextTest&) {}, kCarsAsOnDisk, kSceneriesAsOnDisk},
        SameTextStep{"Swapped", [](SameTextTest& t) { t.swap(); }, kCarsSwapped, kSceneriesSwapped},
        SameTextStep{"EveryDisplayFormatAndSorted",
                     [](SameTextTest& t) {
                         t.swap();
                         t.allFormatsAndSorted();
                     },
                     kCarsSwapped, kSceneriesSwapped},
        SameTextStep{"NoneThenAllOnEachPage",
                     [](SameTextTest& t) {
                         for (int page : {0, 1}) {
                             t.window->PageControl1->setCurrentIndex(page);
                             // Clearing first means All has to set every line itself, including
                             // those that were ticked at the start.
                             t.press(t.window->BNone);
                             t.press(t.window->BAll);
                         }
                     },
                     {{"Falcon_GT", true}, {"Falcon_GT_v2", true}, {"Kestrel", true}},
                     {{"Alps", true}, {"Coast", true}}},
        SameTextStep{"PresetOfTheCopy",
                     [](SameTextTest& t) { t.press(t.window->BChoose[0]); },
                     {{"Falcon_GT", false}, {"Falcon_GT_v2", true}, {"Kestrel", false}},
                     kSceneriesAsOnDisk},
        SameTextStep{"RevertInASortedList",
                     [](SameTextTest& t) {
                         // Revert is pressed with the car page showing, so the cars go back while
                         // the sceneries stay swapped.
                         t.swap();
                         t.window->CBSort->click();
                         t.press(t.window->BRevert);
                     },
                     kCarsAsOnDisk, kSceneriesSwapped},
        SameTextStep{"SavedWithoutChange",
                     [](SameTextTest& t) {
                         t.press(t.window->SBSave);
                         t.start();
                     },
                     kCarsAsOnDisk, kSceneriesAsOnDisk},
        SameTextStep{"SavedAndStartedAgain",
                     [](SameTextTest& t) {
                         t.swap();
                         // Drops whatever the start reported, so the loop below sees only boxes
                         // from the save and fails with the text of each.
                         t.harness.recorders.dialogs.boxes.clear();
                         t.press(t.window->SBSave);
                         for (const auto& box : t.harness.recorders.dialogs.boxes) {
                             ADD_FAILURE() << box.text;
                         }
                         EXPECT_TRUE(std::filesystem::is_directory(t.harness.game /
                                                                   "QX-EditCars/bak/Falcon_GT"));
                         EXPECT_TRUE(std::filesystem::is_directory(t.harness.game /
                                                                   "QX-EditCars/Falcon_GT_v2"));
                         // The new window reads its ticks from the folder, so the swap shows only
                         // if the save really wrote it.
                         t.start();
                     },
                     kCarsSwapped, kSceneriesSwapped}),
    [](const auto& info) { return std::string(info.param.name); });

// The information panels, a double click and the release notes follow the line's own item.
TEST_F(SameTextTest, APanelShowsTheItemOfItsLine) {
    MainWindowHarness::clickLine(window->CLBox1, rowOf(window->CLBox1, "Falcon_GT_v2"));
    EXPECT_EQ(window->Label5->text(), "Falcon_GT_v2");
    EXPECT_EQ(window->Label11->text(), "8");
    // Aims at the current line, which the click above has just set to the copy.
    QTest::mouseDClick(window->CLBox1->viewport(), Qt::LeftButton, {},
                       window->CLBox1->visualRect(window->CLBox1->currentIndex()).center());
    // Stops the test here if nothing was opened, since back() on an empty container is undefined.
    ASSERT_FALSE(harness.recorders.shell.opened.empty());
    EXPECT_NE(harness.recorders.shell.opened.back().find("bak/Falcon_GT_v2/"), std::string::npos);
    MainWindowHarness::clickLine(window->CLBox1, rowOf(window->CLBox1, "Falcon_GT"));
    EXPECT_EQ(window->Label5->text(), "Falcon_GT");

    // Clicks are aimed by the line's position on screen, so the scenery page has to be showing
    // first.
    window->PageControl1->setCurrentIndex(1);
    MainWindowHarness::clickLine(window->CLBox3, rowOf(window->CLBox3, "Coast"));
    ASSERT_EQ(window->LBox1->count(), 2);
    EXPECT_EQ(window->LBox1->item(1)->text(), "Cliff");
    MainWindowHarness::clickLine(window->CLBox3, rowOf(window->CLBox3, "Alps"));
    ASSERT_EQ(window->LBox1->count(), 1);
    EXPECT_EQ(window->LBox1->item(0)->text(), "Up");
}

} // namespace
} // namespace zelk
