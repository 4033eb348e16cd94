/*
 * Runs the start-up scans over a real temporary game folder and checks the order of the steps, how
 * a failing step is reported, which install leftovers are removed, and which of two folders with
 * one engine name ends up ticked. The fixture fills the folder, run() scans it into the shared
 * catalogue and hands back what the observer noted, while the recorders keep the message boxes and
 * journal events. Recorders and catalogue live as long as one test, so a test that scans
 * repeatedly resets what it is about to check before each run.
 */
#include "startup/StartupScan.h"

#include "catalogue/SharedEngineNames.h"
#include "save/SaveCommand.h"
#include "support/FixedClock.h"
#include "support/GameFolderBuilder.h"
#include "support/Recorders.h"
#include "support/TempDir.h"
#include "support/UndoFiles.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

// Turns each callback into a word, so comparing one list checks both the outcome of the steps and
// their order.
class RecordingObserver : public StartupObserver {
public:
    explicit RecordingObserver(Catalogue& catalogue) : settings_(catalogue) {}
    SettingsTarget& settingsTarget() override { return settings_; }
    void carsScanned(bool found) override { steps.push_back(found ? "cars" : "no cars"); }
    void sceneriesScanned(SceneryScanOutcome outcome) override {
        // Every outcome other than NoTracksFolder becomes "sceneries", so the list alone does not
        // tell those apart.
        steps.push_back(outcome == SceneryScanOutcome::NoTracksFolder ? "no sceneries"
                                                                      : "sceneries");
    }
    void profilesScanned(bool found) override {
        steps.push_back(found ? "profiles" : "no profiles");
    }
    std::vector<std::string> steps;

private:
    CatalogueSettingsTarget settings_;
};

// A game folder where every step finds something, so that a step that never ran shows.
class StartupScanTest : public ::testing::Test {
protected:
    StartupScanTest() {
        fixtures::writeFile(game / "rumm.ini", "[Options]\nMake Backups=0\n");
        fixtures::writeCar(game.path(), "Alpha", {"Class", "Alpha", 1});
        fixtures::writeScenery(game.path(), "Hills", {"hills", "Hills"});
        fixtures::writeFrontEnd(game.path(), {});
        fixtures::writeProfile(game.path(), "Player");
    }
    std::vector<std::string> run() {
        // Set on every run, because tests replace the catalogue with a fresh one, which drops the
        // root.
        catalogue.gameRoot = game.path();
        Platform platform = recorders.platform();
        RecordingObserver observer(catalogue);
        runStartupScans(catalogue, platform, observer);
        return observer.steps;
    }

    fixtures::TempDir game;
    fixtures::RecordingPlatform recorders;
    Catalogue catalogue;
};

TEST_F(StartupScanTest, EveryStepRunsInOrder) {
    EXPECT_EQ(run(), (std::vector<std::string>{"cars", "sceneries", "profiles"}));
    EXPECT_TRUE(recorders.dialogs.boxes.empty());
    EXPECT_FALSE(catalogue.options.makeBackups);
    EXPECT_EQ(catalogue.carCount(), 1);
    EXPECT_EQ(catalogue.sceneryCount(), 1);
    EXPECT_EQ(catalogue.profiles.size(), 1u);
}

// A step that fails to read closes the progress window, shows its error and leaves the later
// steps to run as usual.
TEST_F(StartupScanTest, AFailingStepIsReportedAndTheNextStepsRun) {
    struct Case {
        const char* failingPath;
        std::vector<std::string> steps;
    };
    // Settings have no callback of their own, so a failure on rumm.ini still gives all three words
    // and shows only in the message box.
    const Case cases[] = {
        {"rumm.ini", {"cars", "sceneries", "profiles"}},
        {"QX-EditCars", {"no cars", "sceneries", "profiles"}},
        {"QX-EditTracks", {"cars", "no sceneries", "profiles"}},
        {"QX-SavesSinglePM", {"cars", "sceneries", "no profiles"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingPath);
        // Without this the path of the previous case would go on failing beside the new one.
        recorders.files.faults().clear();
        recorders.files.faults().failPath(game / c.failingPath);
        recorders.journal.events.clear();
        recorders.progress.closed = false;
        recorders.dialogs.boxes.clear();
        catalogue = Catalogue();
        EXPECT_EQ(run(), c.steps);
        // Exactly one box: the failure is reported once and the later steps add none. ASSERT also
        // guards the indexing below, and ends the test without trying the remaining cases.
        ASSERT_EQ(recorders.dialogs.boxes.size(), 1u);
        EXPECT_EQ(recorders.dialogs.boxes[0].icon, MessageIcon::Error);
        EXPECT_NE(recorders.dialogs.boxes[0].text.find(c.failingPath), std::string::npos);
        // Only the first two events are fixed, the window closing and then the box; more may
        // follow.
        ASSERT_GE(recorders.journal.events.size(), 2u);
        EXPECT_EQ(recorders.journal.events[0], "progress closed");
        EXPECT_EQ(recorders.journal.events[1], "box: ZELK Manager");
    }
}

// Only what an install made goes: its folder by its exact name and marker, or empty. A link goes
// nowhere it leads; a player's folders stay whatever their name.
TEST_F(StartupScanTest, RemovesWhatAKilledInstallLeftAndNothingElse) {
    fixtures::TempDir outside;
    fixtures::writeFile(outside / "keep.txt", "player's");
    const std::string marker = "rumm.install-marker";
    // Folder 1 has the marker and goes with its contents; folder 2 has no marker but is empty, so
    // it goes too.
    fixtures::writeFile(game / ("rumm.installing.1/" + marker), "");
    fixtures::writeFile(game / "rumm.installing.1/cars/Falcon/EditCar.car", "half");
    fixtures::makeDirectories(game / "rumm.installing.2");
    // These three stay: the first has the marker but not the exact name, the second has neither,
    // and the third has a fitting name but holds a file and no marker.
    fixtures::writeFile(game / ("RUMM.INSTALLING.my-backup/" + marker), "");
    fixtures::writeFile(game / "rumm.installing.old/notes.txt", "player's");
    fixtures::writeFile(game / "rumm.installing.3/notes.txt", "no marker");
#ifndef _WIN32
    std::filesystem::create_directory_symlink(outside.path(), game / "rumm.installing.7");
    // These links sit inside a folder that is removed, so following them while deleting would
    // reach keep.txt outside.
    std::filesystem::create_directory_symlink(outside.path(),
                                              game / "rumm.installing.1/cars/Falcon/skins");
    std::filesystem::create_symlink(outside / "keep.txt", game / "rumm.installing.1/readme");
#endif
    run();
    EXPECT_FALSE(std::filesystem::exists(game / "rumm.installing.1"));
    EXPECT_FALSE(std::filesystem::exists(game / "rumm.installing.2"));
    for (const char* kept : {"RUMM.INSTALLING.my-backup", "rumm.installing.old/notes.txt",
                             "rumm.installing.3/notes.txt"}) {
        EXPECT_TRUE(std::filesystem::exists(game / kept)) << kept;
    }
    EXPECT_EQ(fixtures::readFile(outside / "keep.txt"), "player's");
#ifndef _WIN32
    // is_symlink looks at the link itself, where exists would answer for its target.
    EXPECT_TRUE(std::filesystem::is_symlink(game / "rumm.installing.7"));
#endif
}

// Two folders of one engine name: the save registers the one ticked, and the next start ticks
// that one alone, so that the next save is not refused; with no note of what the save left, the
// first is ticked, and the message says so.
TEST_F(StartupScanTest, OfFoldersSharingAnEngineNameTheOneSavedIsTheOneTicked) {
    fixtures::writeScenery(game.path(), "Hills2", {"hills", "Hills again"});
    // A failed ASSERT in here leaves only the lambda, and the test carries on after the call. One
    // box is expected on each start, even when the last save settles the choice.
    const auto restart = [&] {
        catalogue = Catalogue{};
        recorders.dialogs.boxes.clear();
        run();
        ASSERT_EQ(catalogue.sceneryCount(), 2);
        ASSERT_EQ(recorders.dialogs.boxes.size(), 1U);
    };
    restart();
    // Sceneries count from 1. Ticking the second, not the first that the fallback would pick, lets
    // the next start prove that the save was remembered.
    catalogue.scenery(2).ticked = true;
    fixtures::FixedClock clock;
    ASSERT_EQ(SaveAll(catalogue, recorders.files, recorders.dialogs, clock), SaveResult::Completed);

    restart();
    EXPECT_FALSE(catalogue.scenery(1).ticked);
    EXPECT_TRUE(catalogue.scenery(2).ticked);
    EXPECT_EQ(saveBlockedBySharedEngineName(catalogue), "");
    EXPECT_EQ(recorders.dialogs.boxes.front().text.find("nothing tells"), std::string::npos);

    // The folders stay as they were and only the note goes, so the tick moves from the second
    // scenery back to the first.
    fixtures::forgetWhatTheLastStepLeft(game.path());
    restart();
    EXPECT_TRUE(catalogue.scenery(1).ticked);
    EXPECT_FALSE(catalogue.scenery(2).ticked);
    EXPECT_EQ(saveBlockedBySharedEngineName(catalogue), "");
    EXPECT_NE(recorders.dialogs.boxes.front().text.find(
                  "\"Hills\" and \"Hills2\": \"hills\" (the front end registers that name, and "
                  "nothing tells which folder it was meant for: \"Hills\", the first, is ticked)"),
              std::string::npos)
        << recorders.dialogs.boxes.front().text;
}

} // namespace
} // namespace zelk
