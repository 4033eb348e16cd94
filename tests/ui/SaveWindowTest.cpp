#include "MainWindowHarness.h"
#include "platform/FolderLock.h"
#include "platform/NativeFiles.h"
#include "save/GameFolderState.h"
#include "support/FakeProgram.h"
#include "support/FaultSweep.h"
#include "support/GameFolderBuilder.h"
#include "support/Snapshot.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace zelk {
namespace {

using fixtures::MainWindowHarness;

// A file's identity on disk: a replaced file is a new one.
std::optional<native::Identity> inode(const std::string& path) {
    return native::identityOf(path);
}

class SaveWindowTest : public ::testing::Test {
protected:
    // Installed Aurora and Bergmann, parked Vento; one scenery registered; Anna ticked to be
    // kept consistent, Ben not.
    static void writeGame(const fixtures::TempDir& game) {
        const std::string root = game.path();
        fixtures::writeCar(root, "Aurora", {"Aurora", "Aurora S", 1});
        fixtures::writeCar(root, "Bergmann", {"Bergmann", "Bergmann 400", 2});
        fixtures::writeCar(root, "Vento", {"Vento", "Vento R5", 3}, true);
        const fixtures::ScenerySpec hills{"hills", "Hills", {{"Up"}}};
        fixtures::writeScenery(root, "Hills", hills);
        fixtures::writeFrontEnd(root, {hills});
        fixtures::writeProfile(root, "Anna", 2, 1);
        fixtures::writeProfile(root, "Ben", 2, 1);
        fixtures::writeFile(game / "rumm.ini", "[Profiles]\r\nAnna\r\n\r\n");
    }
    void SetUp() override { writeGame(harness.game); }
    ui::TForm1& start() {
        ui::TForm1& window = harness.start();
        window.PageControl1->setCurrentIndex(0);
        return window;
    }
    // The row of the first line with the text, or of a later one.
    int rowOf(const std::string& text, int occurrence = 1) const {
        const auto texts = harness.window->CLBox1->lineTexts();
        auto it = std::find(texts.begin(), texts.end(), text);
        for (int n = 1; n < occurrence; ++n) {
            it = std::find(it + 1, texts.end(), text);
        }
        return static_cast<int>(it - texts.begin());
    }
    const CarEntry& car(const std::string& folder) const {
        for (const CarEntry& entry : harness.window->catalogue().cars) {
            if (entry.folder == folder) {
                return entry;
            }
        }
        throw std::out_of_range(folder);
    }
    void toggle(const std::string& text) {
        harness.window->CLBox1->setCurrentRow(rowOf(text));
        QTest::keyClick(harness.window->CLBox1, Qt::Key_Space);
    }
    void save() { QTest::mouseClick(harness.window->SBSave, Qt::LeftButton); }
    bool installed(const std::string& folder) const {
        return inode(harness.game / ("QX-EditCars/" + folder)).has_value();
    }
    bool parked(const std::string& folder) const {
        return inode(harness.game / ("QX-EditCars/bak/" + folder)).has_value();
    }
    std::string profileFile(const char* folder, const char* name) const {
        return harness.game / (std::string("QX-SavesSinglePM/") + folder + "/" + name);
    }
    // Installs Vento and ticks Ben in a save that the front end's database cuts short.
    void saveCutShort() {
        start();
        toggle("Vento R5");
        harness.window->CLBox2->setChecked(1, true); // Ben
        harness.recorders.files.faults().failPath(harness.game / "FrontEnd/QX.ds.ds");
        save();
        harness.recorders.files.faults().clear();
    }
    // A start that finds nothing to report.
    void expectQuietStart() {
        harness.recorders.dialogs.boxes.clear();
        start();
        EXPECT_TRUE(harness.recorders.dialogs.boxes.empty());
    }

    MainWindowHarness harness;
};

// A career that already has a row for each add-on keeps the player's records on add-ons.
TEST_F(SaveWindowTest, SavingWithoutChangesMovesNothingAndLeavesCareersUpToDate) {
    ui::TForm1& window = start();
    const auto database = inode(harness.game / "FrontEnd/QX.ds");
    const auto script = inode(harness.game / "FrontEnd/runtime.fxp");
    const auto anna = inode(profileFile("Anna", "Career.qxc"));
    const auto ben = inode(profileFile("Ben", "Career.qxc"));
    save();
    EXPECT_TRUE(harness.recorders.dialogs.boxes.empty());
    EXPECT_TRUE(installed("Aurora") && installed("Bergmann") && parked("Vento"));
    EXPECT_NE(inode(harness.game / "FrontEnd/QX.ds"), database);
    EXPECT_NE(inode(harness.game / "FrontEnd/runtime.fxp"), script);
    EXPECT_EQ(inode(profileFile("Anna", "Career.qxc")), anna);
    EXPECT_EQ(inode(profileFile("Ben", "Career.qxc")), ben);
    EXPECT_EQ(window.StatusLine->text(),
              "Saved. 0 cars installed, 0 parked, 0 sceneries registered, 0 profiles updated (1 "
              "already up to date).");
    EXPECT_NE(fixtures::readFile(harness.game / "rumm.ini").find("[Profiles]\r\nAnna\r\n"),
              std::string::npos);
}

// A game update after a save: the next start says so and keeps the scenery ticked, and the save
// takes the update as the game's own first-run copy.
TEST_F(SaveWindowTest, AGameUpdateIsNamedAtTheStartAndTakenByTheSave) {
    start();
    save();
    const std::string update = fixtures::frontEndDatabase({}) + "patch 1.1";
    fixtures::writeFile(harness.game / "FrontEnd/QX.ds", update);
    ui::TForm1& window = start();
    const auto& boxes = harness.recorders.dialogs.boxes;
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_NE(boxes[0].text.find("changed since ZELK Manager last saved it, probably by a game "
                                 "update"),
              std::string::npos)
        << boxes[0].text;
    EXPECT_TRUE(window.CLBox3->isChecked(0));
    harness.recorders.dialogs.boxes.clear();
    save();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(fixtures::readFile(harness.game / "FrontEnd/QX.orig"), update);
    start();
    EXPECT_TRUE(boxes.empty()) << "taken once";
}

TEST_F(SaveWindowTest, InstallAndParkFollowTheTicksAndKeepTheList) {
    ui::TForm1& window = start();
    toggle("Vento R5");
    toggle("Bergmann 400");
    const auto lines = window.CLBox1->lineTexts();
    save();
    EXPECT_TRUE(installed("Vento"));
    EXPECT_TRUE(parked("Bergmann"));
    EXPECT_EQ(car("Bergmann").location, CarPlace::Parked);
    EXPECT_EQ(car("Vento").location, CarPlace::Installed);
    EXPECT_EQ(window.CLBox1->lineTexts(), lines);
    EXPECT_TRUE(window.CLBox1->isChecked(rowOf("Vento R5")));
    EXPECT_TRUE(harness.recorders.dialogs.boxes.empty());
    EXPECT_EQ(window.StatusLine->text(), "Saved. 1 car installed, 1 parked, 0 sceneries "
                                         "registered, 1 profile updated.");
    toggle("Vento R5");
    EXPECT_TRUE(window.StatusLine->text().isEmpty()) << "a change since the save";
}

TEST_F(SaveWindowTest, AClashWarnsOnEverySaveKeepsTheTickAndRevertClearsIt) {
    fixtures::writeCar(harness.game.path(), "vENTO", {"Vento", "Vento Other", 3});
    ui::TForm1& window = start();
    toggle("Vento R5");
    const fixtures::ShownBox warning{
        "\"QX-EditCars\" folder already contains Vento.\n\rStill car will be installed. You have "
        "to solve this case on your own, sorry.",
        "Error", MessageIcon::Warning};
    for (int attempt = 1; attempt <= 2; ++attempt) {
        harness.recorders.dialogs.boxes.clear();
        save();
        EXPECT_EQ(harness.recorders.dialogs.boxes, std::vector<fixtures::ShownBox>{warning});
        EXPECT_EQ(window.StatusLine->text(), "Saved. 0 cars installed, 0 parked, 1 move failed, "
                                             "0 sceneries registered, 1 profile updated.");
        EXPECT_TRUE(parked("Vento"));
        EXPECT_TRUE(window.CLBox1->isChecked(rowOf("Vento R5")));
        EXPECT_TRUE(window.windowTitle().startsWith('*')) << "Vento is not where its tick says";
    }
    QTest::mouseClick(window.BRevert, Qt::LeftButton);
    EXPECT_FALSE(window.CLBox1->isChecked(rowOf("Vento R5")));
    EXPECT_TRUE(window.CLBox1->isChecked(rowOf("Vento Other")));
    EXPECT_EQ(window.Label1->text(), "Add-on Cars (3/4 Selected)");
}

struct FailingStep {
    const char* name;
    const char* failingFile; // in the game folder
    bool frontEndWritten;
    bool profilesWritten;
};

class SaveFailureTest : public SaveWindowTest, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(SaveFailureTest, EndsTheSaveWithTheErrorBoxAndRunsNoLaterStep) {
    start();
    toggle("Vento R5");
    const std::string database = fixtures::readFile(harness.game / "FrontEnd/QX.ds");
    const std::string career = fixtures::readFile(profileFile("Anna", "Career.qxc"));
    const std::string settings = fixtures::readFile(harness.game / "rumm.ini");
    const std::string failing = harness.game / GetParam().failingFile;
    harness.recorders.files.faults().failPath(failing);
    save();
    harness.recorders.files.faults().clear();
    const fixtures::ShownBox error{"Input/output error (" + failing + ").", "ZELK Manager",
                                   MessageIcon::Error};
    EXPECT_EQ(harness.recorders.dialogs.boxes, std::vector<fixtures::ShownBox>{error});
    EXPECT_TRUE(installed("Vento")) << "the moves come first";
    EXPECT_EQ(car("Vento").location, CarPlace::Installed);
    EXPECT_EQ(fixtures::readFile(harness.game / "FrontEnd/QX.ds") != database,
              GetParam().frontEndWritten);
    EXPECT_EQ(fixtures::readFile(profileFile("Anna", "Career.qxc")) != career,
              GetParam().profilesWritten);
    EXPECT_EQ(fixtures::readFile(harness.game / "rumm.ini"), settings);
    EXPECT_FALSE(parked("Vento"));
    // Cars moved while later steps did not run: the next start must say so.
    EXPECT_TRUE(inode(harness.game / "rumm.saving").has_value())
        << "a failed save keeps its record";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SaveFailureTest,
    ::testing::Values(FailingStep{"FrontEnd", "FrontEnd/QX.ds.ds", false, false},
                      FailingStep{"Profiles", "QX-SavesSinglePM/Anna/Profile.new", true, true},
                      FailingStep{"Settings", "rumm.ini.new", true, true}),
    [](const auto& info) { return info.param.name; });

// A save that failed after moving the cars keeps its journal. The next start asks: No leaves
// everything as it is, and the start after it asks again; Yes completes that save with its own
// choices (Ben ticked, which no file on disk says yet), and then nothing is left to report;
// Discard forgets the choices and leaves every game file as it is.
TEST_F(SaveWindowTest, AStartAfterASaveCutShortOffersToCompleteIt) {
    saveCutShort();
    ASSERT_TRUE(installed("Vento"));
    const std::string bensCareer = fixtures::readFile(profileFile("Ben", "Career.qxc"));
    const std::string question =
        "The last save was cut short before it completed, so some cars, sceneries or profiles "
        "may not be as you chose them. Complete it now with the choices of that save? No leaves "
        "it for later; Discard forgets them and leaves the folder as it is.";
    auto& dialogs = harness.recorders.dialogs;

    dialogs.boxes.clear();
    start(); // No
    EXPECT_EQ(dialogs.boxes,
              (std::vector<fixtures::ShownBox>{{question, "ZELK Manager", MessageIcon::Warning}}));
    EXPECT_EQ(fixtures::readFile(profileFile("Ben", "Career.qxc")), bensCareer);
    EXPECT_FALSE(harness.window->CLBox2->isChecked(1));
    EXPECT_TRUE(inode(harness.game / "rumm.saving").has_value());

    dialogs.boxes.clear();
    dialogs.cutShortAnswers = {CutShortAnswer::Complete};
    start(); // Yes
    EXPECT_EQ(dialogs.boxes,
              (std::vector<fixtures::ShownBox>{{question, "ZELK Manager", MessageIcon::Warning}}));
    EXPECT_TRUE(harness.window->CLBox2->isChecked(1));
    EXPECT_NE(fixtures::readFile(profileFile("Ben", "Career.qxc")), bensCareer);
    EXPECT_NE(fixtures::readFile(harness.game / "rumm.ini").find("Ben\r\n"), std::string::npos);
    EXPECT_TRUE(installed("Vento"));
    EXPECT_FALSE(inode(harness.game / "rumm.saving").has_value());
    // What the save did as a whole, Vento's move of the first attempt included.
    EXPECT_EQ(harness.window->StatusLine->text(),
              "Saved. 1 car installed, 0 parked, 0 sceneries registered, 2 profiles updated.");
    expectQuietStart();
}

TEST_F(SaveWindowTest, DiscardingASaveCutShortForgetsItsChoicesAndChangesNoGameFile) {
    saveCutShort();
    ASSERT_TRUE(inode(harness.game / "rumm.saving").has_value());
    // Half a profile file, as a kill while it was written leaves it: it goes with the choices.
    fixtures::writeFile(profileFile("Ben", "Profile.new"), "half a profile");
    const fixtures::Snapshot cutShort = fixtures::snapshot(harness.game.path());
    auto& dialogs = harness.recorders.dialogs;

    dialogs.cutShortAnswers = {CutShortAnswer::Discard};
    start();
    EXPECT_FALSE(inode(harness.game / "rumm.saving").has_value());
    EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(harness.game.path()), cutShort),
              (std::vector<std::string>{"QX-SavesSinglePM/Ben/Profile.new", "rumm.saving"}));
    EXPECT_FALSE(harness.window->CLBox2->isChecked(1)) << "Ben's tick was only in the journal";
    expectQuietStart();
}

// While a program of the game runs from its folder the save waits: Cancel writes nothing,
// Retry after closing the program saves.
TEST_F(SaveWindowTest, ARunningGameHoldsTheSaveUntilItIsClosedAndRetried) {
    start();
    toggle("Vento R5");
    const std::string starter = harness.game / "QX_Starter.exe";
    fixtures::FakeProgram game({starter});
    auto& dialogs = harness.recorders.dialogs;
    dialogs.boxes.clear();
    save();
    const std::string shownStarter = fixtures::shownProgramPath(starter);
    const fixtures::ShownBox running{
        "A program of the game is running from this game folder: " + shownStarter +
            ". Nothing is saved while it runs; close it first.",
        "ZELK Manager", MessageIcon::Warning};
    EXPECT_EQ(dialogs.boxes, std::vector<fixtures::ShownBox>{running});
    EXPECT_FALSE(installed("Vento"));

    dialogs.boxes.clear();
    dialogs.beforeAnswer = [&] { game.end(); };
    dialogs.answers = {true};
    save();
    EXPECT_EQ(dialogs.boxes, std::vector<fixtures::ShownBox>{running});
    EXPECT_TRUE(installed("Vento"));
}

TEST_F(SaveWindowTest, ASecondSaveOfTheFolderWaitsForTheFirst) {
    start();
    toggle("Vento R5");
    std::optional<FolderLock> otherSave = FolderLock::tryTake(harness.game.path());
    ASSERT_TRUE(otherSave.has_value());
    auto& dialogs = harness.recorders.dialogs;
    dialogs.boxes.clear();
    save();
    const fixtures::ShownBox held{
        "Another save, undo or career restore of this game folder is running. Nothing was saved.",
        "ZELK Manager", MessageIcon::Warning};
    EXPECT_EQ(dialogs.boxes, std::vector<fixtures::ShownBox>{held});
    EXPECT_FALSE(installed("Vento"));

    // Retry once the other save has ended.
    dialogs.boxes.clear();
    dialogs.beforeAnswer = [&] { otherSave.reset(); };
    dialogs.answers = {true};
    save();
    EXPECT_EQ(dialogs.boxes, std::vector<fixtures::ShownBox>{held});
    EXPECT_TRUE(installed("Vento"));
}

// Changes made behind the window's back (by qxm, say) are named before anything is saved
// over them. No leaves everything as it is. Yes reads the folder again: the ticks the player
// changed stay (Vento to install, Bergmann to park), everything else shows the folder as it is
// now (Aurora parked, Zeta new, Ben ticked in rumm.ini), and nothing is saved until the player
// saves again.
TEST_F(SaveWindowTest, ChangesMadeBehindItsBackAreNamedAndReadAgainKeepingThePlayersTicks) {
    ui::TForm1& window = start();
    toggle("Vento R5");
    toggle("Bergmann 400");
    std::filesystem::rename(harness.game / "QX-EditCars/Aurora",
                            harness.game / "QX-EditCars/bak/Aurora");
    fixtures::writeCar(harness.game.path(), "Zeta", {"Zeta", "Zeta GT", 4});
    const std::string settings = "[Profiles]\r\nAnna\r\nBen\r\n";
    fixtures::writeFile(harness.game / "rumm.ini", settings);
    const fixtures::ShownBox question{
        readAgainQuestion({"Car folder \"Aurora\" was parked.", "Car folder \"Zeta\" was added.",
                           "\"rumm.ini\" changed."}),
        "ZELK Manager", MessageIcon::Warning};
    auto& dialogs = harness.recorders.dialogs;

    dialogs.boxes.clear();
    save(); // No
    EXPECT_EQ(dialogs.boxes, std::vector<fixtures::ShownBox>{question});
    EXPECT_TRUE(parked("Vento") && installed("Bergmann") && parked("Aurora"));
    EXPECT_EQ(fixtures::readFile(harness.game / "rumm.ini"), settings);
    EXPECT_EQ(window.CLBox1->count(), 3);

    dialogs.boxes.clear();
    dialogs.answers = {true};
    save(); // Yes: read again, save nothing
    EXPECT_EQ(dialogs.boxes, std::vector<fixtures::ShownBox>{question});
    EXPECT_TRUE(parked("Vento") && installed("Bergmann") && parked("Aurora"));
    EXPECT_EQ(fixtures::readFile(harness.game / "rumm.ini"), settings);
    EXPECT_EQ(car("Aurora").location, CarPlace::Parked);
    for (const auto& [text, ticked] : {std::pair{"Aurora S", false},
                                       {"Bergmann 400", false},
                                       {"Vento R5", true},
                                       {"Zeta GT", true}}) {
        EXPECT_EQ(window.CLBox1->isChecked(rowOf(text)), ticked) << text;
    }
    EXPECT_EQ(window.Label1->text(), "Add-on Cars (2/4 Selected)");
    EXPECT_TRUE(window.CLBox2->isChecked(1)) << "Ben, as rumm.ini says now";

    dialogs.boxes.clear();
    save();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(installed("Vento") && parked("Bergmann") && parked("Aurora") && installed("Zeta"));
    EXPECT_NE(fixtures::readFile(harness.game / "rumm.ini").find("Ben\r\n"), std::string::npos);
}

// The save button cut short at any file operation, by a failure or by a kill: the next start
// offers to complete it and Yes does; with nothing recorded the player saves again. Either way
// the folder ends as the undisturbed save leaves it, and the start after that reports nothing.
class SaveWindowSweep : public SaveWindowTest {
protected:
    // Installs Vento, parks Bergmann, ticks Ben: set, not toggled, so it holds on any start.
    void choose() {
        ui::TForm1& window = *harness.window;
        window.CLBox1->setChecked(rowOf("Vento R5"), true);
        window.CLBox1->setChecked(rowOf("Bergmann 400"), false);
        window.CLBox2->setChecked(1, true);
    }
    void prepare() {
        std::filesystem::remove_all(harness.game.path());
        std::filesystem::create_directory(harness.game.path());
        writeGame(harness.game);
        start();
        choose();
        harness.recorders.dialogs.boxes.clear();
    }
    void SetUp() override {
        SaveWindowTest::SetUp();
        prepare();
        save();
        ASSERT_TRUE(harness.recorders.dialogs.boxes.empty());
        expected = fixtures::snapshot(harness.game.path());
    }
    void completeAfter(int n) {
        auto& dialogs = harness.recorders.dialogs;
        const bool journal = std::filesystem::exists(harness.game / "rumm.saving");
        dialogs.boxes.clear();
        dialogs.cutShortAnswers = {CutShortAnswer::Complete};
        start();
        EXPECT_EQ(dialogs.boxes.size(), journal ? 1u : 0u) << n;
        if (!journal) {
            choose();
            save();
        }
        EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(harness.game.path()), expected),
                  std::vector<std::string>{})
            << n;
        dialogs.boxes.clear();
        dialogs.cutShortAnswers.clear();
        start();
        EXPECT_TRUE(dialogs.boxes.empty()) << n;
    }

    fixtures::Snapshot expected;
};

TEST_F(SaveWindowSweep, AFailureAtAnyOperationIsCompletedByTheNextStart) {
    const int operations = fixtures::sweepFailures(
        harness.recorders.files, [&] { prepare(); }, [&] { save(); },
        [&](int n) { completeAfter(n); });
    EXPECT_GT(operations, 40);
}

TEST_F(SaveWindowSweep, AKillAtAnyOperationIsCompletedByTheNextStart) {
    const int operations =
        fixtures::sweepKills([&] { prepare(); },
                             [&](int n) {
                                 harness.recorders.files.faults().endProcessAt(n);
                                 // The killed process is a fork, without Qt's painting
                                 // threads: a window painted in it would wait for them.
                                 harness.window->hide();
                                 harness.window->SBSaveClick();
                             },
                             [&](int n) { completeAfter(n); });
    EXPECT_GT(operations, 40);
}

TEST_F(SaveWindowTest, RevertTicksEachCarsOwnLineInASortedList) {
    ui::TForm1& window = start();
    window.CBSort->click();
    toggle("Aurora S");
    toggle("Vento R5");
    QTest::mouseClick(window.BRevert, Qt::LeftButton);
    EXPECT_TRUE(window.CLBox1->isChecked(rowOf("Aurora S")));
    EXPECT_TRUE(window.CLBox1->isChecked(rowOf("Bergmann 400")));
    EXPECT_FALSE(window.CLBox1->isChecked(rowOf("Vento R5")));
    EXPECT_EQ(window.catalogue().selectedCarCount(), 2);
    window.RGDisplay->setItemIndex(5);
    window.CBSortClick();
    EXPECT_EQ(window.CLBox1->lineTexts(),
              (std::vector<std::string>{"Aurora", "Bergmann", "Vento"}));
    EXPECT_TRUE(window.CLBox1->isChecked(0) && window.CLBox1->isChecked(1));
    EXPECT_FALSE(window.CLBox1->isChecked(2));
}

} // namespace
} // namespace zelk
