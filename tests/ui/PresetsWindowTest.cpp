/*
 * Drives the preset buttons of the main window and the dialog that asks for a preset's name, then
 * compares the catalogue's ticks and stored members. A BChoose button applies a preset; a Bmemo
 * button opens the dialog, and confirming a name there stores the ticked cars. The dialog does not
 * block, so a test goes on pressing buttons while it is open. Button arrays count from 0 but
 * presets from 1: BChoose[1] belongs to preset 2.
 */
#include "MainWindowHarness.h"
#include "support/GameFolderBuilder.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::MainWindowHarness;

// Cars Alpha and Car_A installed, Beta parked; preset 1 names cAR_a and a car that is gone.
class PresetsWindowTest : public ::testing::Test {
protected:
    // The folder names differ from the names of the cars inside, so the tests show that presets go
    // by folder: Alpha holds the car Aurora. Hills is listed in the front end and starts ticked,
    // which lets a test see that applying a preset leaves it alone.
    void SetUp() override {
        const std::string root = harness.game.path();
        fixtures::writeCar(root, "Alpha", {"Aurora", "Aurora S", 1});
        fixtures::writeCar(root, "Car_A", {"Kestrel", "Kestrel Rally", 2});
        fixtures::writeCar(root, "Beta", {"Bergmann", "Bergmann 400", 3}, true);
        fixtures::writeScenery(root, "Hills", {"hills", "Hills"});
        fixtures::writeFrontEnd(root, {{"hills", "Hills"}});
        // A preset's section holds its name, then one car folder per line, and ends with an empty
        // line.
        fixtures::writeFile(harness.game / "rumm.ini",
                            "[Set1]\r\nName=Rally\r\ncAR_a\r\nGone\r\n\r\n");
        window = &harness.start();
        window->PageControl1->setCurrentIndex(0);
    }
    // Reads the ticks in the catalogue, not the disk, and keeps the catalogue's order.
    std::vector<std::string> enabledFolders() const {
        std::vector<std::string> folders;
        for (const CarEntry& car : window->catalogue().cars) {
            if (car.enabled) {
                folders.push_back(car.folder);
            }
        }
        return folders;
    }
    void press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Needs the dialog open with the old name selected, as typing then replaces it; otherwise the
    // typed text would be added to it.
    void name(const QString& typed) {
        QTest::keyClicks(harness.setName.Edit1, typed);
        press(harness.setName.Button1);
    }

    MainWindowHarness harness;
    ui::TForm1* window = nullptr;
};

TEST_F(PresetsWindowTest, ApplyingTicksTheMembersInAnyLetterCaseAndLeavesSceneries) {
    press(window->BChoose[0]);
    EXPECT_EQ(enabledFolders(), std::vector<std::string>{"Car_A"});
    // Alpha loses its tick, Car_A matches cAR_a, Beta stays unticked and Gone matches no car: 1 of
    // 3.
    EXPECT_EQ(window->Label1->text(), "Add-on Cars (1/3 Selected)");
    EXPECT_TRUE(window->catalogue().scenery(1).ticked);
    EXPECT_EQ(window->catalogue().currentPreset, 1);
}

TEST_F(PresetsWindowTest, StoringAsksForTheNameWithTheOldOneSelected) {
    press(window->Bmemo[1]);
    ASSERT_TRUE(harness.setName.isVisible());
    EXPECT_EQ(harness.setName.Edit1->text(), "Set #2");
    EXPECT_EQ(harness.setName.Edit1->selectedText(), "Set #2");
    name("Everyday");
    EXPECT_FALSE(harness.setName.isVisible());
    EXPECT_EQ(window->BChoose[1]->text(), "Everyday");
    EXPECT_EQ(window->catalogue().preset(2).caption, "Everyday");
    // No tick has changed since the start, so the cars to be stored are the installed ones, Alpha
    // and Car_A without Beta.
    std::vector<std::string> installed;
    for (const CarEntry& car : window->catalogue().cars) {
        if (car.location == CarPlace::Installed) {
            installed.push_back(car.folder);
        }
    }
    EXPECT_EQ(window->catalogue().preset(2).members, installed) << "in catalogue order";

    // The ticks already match the preset just stored. They have to change first, or the last check
    // would pass even if applying did nothing.
    press(window->BNone);
    press(window->BChoose[1]);
    EXPECT_EQ(enabledFolders(), installed);
}

// A folder name with a line break would break the settings file: it stays out of the preset.
TEST_F(PresetsWindowTest, AFolderWithALineBreakIsLeftOutWithAWarning) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows allows no line break in a name: such a folder comes from Linux";
#endif
    // The window from SetUp has already read the folder, so a second start is needed to find this
    // car. It destroys the first window, and the pointer must be set again.
    fixtures::writeCar(harness.game.path(), "Two\nLines", {"Odd", "Odd One", 5});
    window = &harness.start();
    window->PageControl1->setCurrentIndex(0);
    harness.recorders.dialogs.boxes.clear();
    press(window->Bmemo[1]);
    name("Everyday");
    EXPECT_EQ(window->catalogue().preset(2).members, (std::vector<std::string>{"Alpha", "Car_A"}));
    EXPECT_EQ(harness.recorders.dialogs.boxes,
              (std::vector<fixtures::ShownBox>{
                  {"The car folder \"Two\nLines\" has a line break in its name, which the "
                   "settings file cannot hold. It is left out of the preset.",
                   "ZELK Manager", MessageIcon::Warning}}));
}

// Confirming an empty name keeps the dialog open, and Escape closes it without storing.
TEST_F(PresetsWindowTest, AnEmptyNameOrCancelChangesNothing) {
    press(window->Bmemo[0]);
    harness.setName.Edit1->clear();
    press(harness.setName.Button1);
    EXPECT_TRUE(harness.setName.isVisible());
    QTest::keyClick(harness.setName.Edit1, Qt::Key_Escape);
    EXPECT_FALSE(harness.setName.isVisible());
    EXPECT_EQ(window->BChoose[0]->text(), "Rally");
    // Members stay as the file spells them, including the one without a car.
    EXPECT_EQ(window->catalogue().preset(1).members, (std::vector<std::string>{"cAR_a", "Gone"}));
}

// The name and the ticks go to the preset pressed last, not to the one whose button opened the
// dialog: opened for preset 2, it stores preset 4.
TEST_F(PresetsWindowTest, ThePresetPressedLastBeforeOkIsTheOneStored) {
    press(window->Bmemo[1]);
    press(window->BChoose[3]); // "Set #4" while the dialog is open: applies the empty preset
    EXPECT_TRUE(enabledFolders().empty());
    name("Nothing");
    EXPECT_EQ(window->BChoose[3]->text(), "Nothing");
    EXPECT_TRUE(window->catalogue().preset(4).members.empty());
    EXPECT_EQ(window->BChoose[1]->text(), "Set #2");

    QTest::mouseClick(window->SBSave, Qt::LeftButton);
    // The empty line straight after the name shows that the preset was written without members.
    EXPECT_NE(fixtures::readFile(harness.game / "rumm.ini").find("[Set4]\r\nName=Nothing\r\n\r\n"),
              std::string::npos);
}

} // namespace
} // namespace zelk
