#include "SavedGameTest.h"
#include "save/SaveJournal.h"
#include "save/SavePlan.h"
#include "save/SaveReview.h"
#include "settings/SettingsTarget.h"
#include "support/FaultSweep.h"
#include "support/ShownPaths.h"
#include "support/TestDisk.h"
#include "text/AsciiCase.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::Snapshot;

// What a game update writes: files of its own, which know none of the player's sceneries.
const std::string kUpdatedDatabase = fixtures::frontEndDatabase({}) + "patch 1.1";
const std::string kUpdatedScript = fixtures::runtimeScript() + "// patch 1.1\r\n";

// The small game with a second scenery, saved once with both registered; then the game is
// updated, or the player puts a first-run copy back by hand.
class FrontEndUpdate : public SavedGameTest {
protected:
    static void writeGame(const std::string& root) {
        fixtures::writeSmallGame(root);
        fixtures::writeScenery(root, "Dunes", {"dunes", "Dunes", {{"Crest"}}});
        fixtures::writeProfile(root, "Anna", 1, 2);
    }

    static void update(const std::string& root, bool database, bool script) {
        if (database) {
            fixtures::writeFile(root + "/" + fixtures::listed("FrontEnd/QX.ds"), kUpdatedDatabase);
        }
        if (script) {
            fixtures::writeFile(root + "/" + fixtures::listed("FrontEnd/runtime.fxp"),
                                kUpdatedScript);
        }
    }

    // The player ticks both sceneries and saves.
    void saveBothRegistered(const std::string& root) {
        fixtures::RecordingPlatform recorders;
        Catalogue catalogue = fixtures::scannedCatalogue(root, recorders);
        for (SceneryEntry& scenery : catalogue.sceneries) {
            scenery.ticked = true;
        }
        ASSERT_EQ(SaveAll(catalogue, recorders.files, recorders.dialogs, clock),
                  SaveResult::Completed);
    }

    // The first save of a folder updated so before it was ever saved.
    Snapshot firstSaveOfTheUpdatedFolder(bool database, bool script) {
        fixtures::TempDir reference;
        writeGame(reference.path());
        update(reference.path(), database, script);
        saveBothRegistered(reference.path());
        return withoutUndoFolder(fixtures::snapshot(reference.path()));
    }

    static Snapshot withoutUndoFolder(Snapshot files) {
        std::erase_if(files, [](const auto& file) {
            return toAsciiUpper(file.first).starts_with("RUMM.UNDO/");
        });
        return files;
    }

    static std::string updateMessage(const fixtures::RecordingPlatform& recorders) {
        for (const fixtures::ShownBox& box : recorders.dialogs.boxes) {
            if (box.text.find("probably by a game update") != std::string::npos) {
                return box.text;
            }
        }
        return {};
    }

    // The folder after the save that took the update: the uninterrupted save's result, which is
    // the first save of the updated folder beside the old first-run copies under dated names.
    void expectTaken(const Snapshot& expected, const std::vector<std::string>& datedCopies,
                     const std::string& when) {
        Snapshot now = withoutUndoFolder(fixtures::snapshot(game.path()));
        std::vector<std::string> dated;
        for (auto file = now.begin(); file != now.end();) {
            const std::string name = toAsciiUpper(file->first);
            if ((name.starts_with("FRONTEND/QX-") || name.starts_with("FRONTEND/RUNTIME-")) &&
                name.ends_with(".ORIG")) {
                dated.push_back(file->second);
                file = now.erase(file);
            } else {
                ++file;
            }
        }
        EXPECT_EQ(fixtures::differingPaths(now, expected), std::vector<std::string>{}) << when;
        // Compared whole, not printed: the files are binary game tables.
        EXPECT_TRUE(dated == datedCopies) << when << ": " << dated.size() << " dated copies";
    }
};

struct UpdateCase {
    const char* name;
    bool database;         // the update writes QX.ds
    bool script;           // and runtime.fxp
    bool noNote;           // saved by a version that noted nothing
    bool firstRunCopyBack; // the player copies QX.orig over QX.ds instead
};

class FrontEndUpdateCases : public FrontEndUpdate,
                            public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(FrontEndUpdateCases, TheNextSaveTakesWhatAnUpdateWroteAndTheUndoPutsItBack) {
    const UpdateCase& c = GetParam();
    writeGame(game.path());
    saveBothRegistered(game.path());
    const std::string database = game / fixtures::listed("FrontEnd/QX.ds");
    const std::string databaseCopy = game / fixtures::listed("FrontEnd/QX.orig");
    const std::string scriptCopy = game / fixtures::listed("FrontEnd/runtime.orig");
    const std::string oldDatabase = fixtures::readFile(databaseCopy);
    const std::string oldScript = fixtures::readFile(scriptCopy);
    if (c.noNote) {
        ASSERT_TRUE(std::filesystem::remove(game / fixtures::listed("rumm.undo/frontend.txt")));
    }
    update(game.path(), c.database, c.script);
    if (c.firstRunCopyBack) {
        fixtures::writeFile(database, oldDatabase);
    }
    const Snapshot updated = withoutUndoFolder(fixtures::snapshot(game.path()));
    const bool taken = !c.noNote && (c.database || c.script);

    fixtures::RecordingPlatform recorders;
    Catalogue catalogue = fixtures::scannedCatalogue(game.path(), recorders);
    const std::string message = updateMessage(recorders);
    EXPECT_EQ(!message.empty(), taken) << message;
    EXPECT_EQ(message.find(fixtures::shown("FrontEnd/QX.ds")) != std::string::npos,
              taken && c.database)
        << message;
    EXPECT_EQ(message.find(fixtures::shown("FrontEnd/runtime.fxp")) != std::string::npos,
              taken && c.script)
        << message;
    // An updated database registers none of the player's sceneries: they are ticked again.
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        EXPECT_EQ(scenery.ticked, taken || (c.firstRunCopyBack &&
                                            equalsIgnoringAsciiCase(scenery.folderName, "Hills")))
            << scenery.folderName;
    }
    // The review says it too.
    const std::string review =
        reviewText(catalogue, planSave(catalogue, recorders.files), ticksByFolder(catalogue));
    EXPECT_EQ(review.find("probably by a game update") != std::string::npos, taken) << review;
    recorders.dialogs.boxes.clear();
    ASSERT_EQ(SaveAll(catalogue, recorders.files, recorders.dialogs, clock), SaveResult::Completed);
    EXPECT_EQ(recorders.dialogs.boxes, std::vector<fixtures::ShownBox>{});

    if (!taken) {
        // Nothing is assumed: the saves go on from the first-run copies they made.
        EXPECT_EQ(fixtures::readFile(databaseCopy), oldDatabase);
        EXPECT_EQ(fixtures::readFile(scriptCopy), oldScript);
        EXPECT_EQ(fixtures::snapshot(game / "FrontEnd").size(), 4U);
        return;
    }
    const Snapshot expected = firstSaveOfTheUpdatedFolder(c.database, c.script);
    std::vector<std::string> datedCopies;
    for (const auto& [file, copy] : {std::pair{c.database, oldDatabase}, {c.script, oldScript}}) {
        if (file) {
            datedCopies.push_back(copy);
        }
    }
    expectTaken(expected, datedCopies, "after the save");

    EXPECT_EQ(undo(), UndoResult::Completed);
    EXPECT_EQ(fixtures::differingPaths(withoutUndoFolder(fixtures::snapshot(game.path())), updated),
              std::vector<std::string>{});
    fixtures::RecordingPlatform again;
    fixtures::scannedCatalogue(game.path(), again);
    EXPECT_EQ(updateMessage(again), message) << "the update waits for the next save again";
}

INSTANTIATE_TEST_SUITE_P(
    Updates, FrontEndUpdateCases,
    ::testing::Values(UpdateCase{"BothFiles", true, true, false, false},
                      UpdateCase{"TheDatabaseOnly", true, false, false, false},
                      UpdateCase{"TheScriptOnly", false, true, false, false},
                      UpdateCase{"SavedByAVersionThatNotedNothing", true, true, true, false},
                      UpdateCase{"TheFirstRunCopyPutBackByHand", false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that takes an update, ended at each of its operations by a kill or by a failure, then
// completed as the next start does: the uninterrupted save's result, and its undo gives back the
// updated folder.
class FrontEndUpdateSweep : public FrontEndUpdate {
protected:
    void updateASavedGame() {
        std::filesystem::remove_all(fixtures::fsPath(game.path()));
        std::filesystem::create_directories(fixtures::fsPath(game.path()));
        writeGame(game.path());
        saveBothRegistered(game.path());
        oldDatabase = fixtures::readFile(game / fixtures::listed("FrontEnd/QX.orig"));
        oldScript = fixtures::readFile(game / fixtures::listed("FrontEnd/runtime.orig"));
        update(game.path(), true, true);
        updated = withoutUndoFolder(fixtures::snapshot(game.path()));
    }

    void saveAsItIs(FileSystem& files, Dialogs& dialogs) {
        fixtures::RecordingPlatform scanning;
        Catalogue catalogue = fixtures::scannedCatalogue(game.path(), scanning);
        SaveAll(catalogue, files, dialogs, clock);
    }

    // As the window on Yes, or qxm save --complete: the journal's choices.
    void completeOrSave(const std::string& when) {
        fixtures::RecordingPlatform recorders;
        Catalogue catalogue = fixtures::scannedCatalogue(game.path(), recorders);
        if (const auto journal = readSaveJournal(recorders.files, game.path())) {
            CatalogueSettingsTarget target(catalogue);
            applySaveJournal(*journal, catalogue, target);
        } else {
            // Ended before its journal took its name (a temporary of it at most is left, which
            // the next save replaces), or after the save was complete.
            Snapshot now = withoutUndoFolder(fixtures::snapshot(game.path()));
            now.erase(fixtures::listed("rumm.saving.new"));
            if (now != updated) {
                return;
            }
        }
        EXPECT_EQ(SaveAll(catalogue, recorders.files, recorders.dialogs, clock),
                  SaveResult::Completed)
            << when;
    }

    void expectCompletedAndUndoable(const Snapshot& expected, const std::string& when) {
        completeOrSave(when);
        expectTaken(expected, {oldDatabase, oldScript}, when);
        EXPECT_EQ(undo(), UndoResult::Completed) << when;
        EXPECT_EQ(
            fixtures::differingPaths(withoutUndoFolder(fixtures::snapshot(game.path())), updated),
            std::vector<std::string>{})
            << when;
    }

    std::string oldDatabase;
    std::string oldScript;
    Snapshot updated;
};

TEST_F(FrontEndUpdateSweep, AKillAtAnyOperation) {
    const Snapshot expected = firstSaveOfTheUpdatedFolder(true, true);
    updateASavedGame();
    const int operations = fixtures::sweepKills(
        [&] { updateASavedGame(); },
        [&](int n) {
            fixtures::RecordingPlatform doomed;
            doomed.files.faults().endProcessAt(n);
            saveAsItIs(doomed.files, doomed.dialogs);
        },
        [&](int n) { expectCompletedAndUndoable(expected, "kill " + std::to_string(n)); });
    EXPECT_GT(operations, 20);
}

TEST_F(FrontEndUpdateSweep, AFailureAtAnyOperation) {
    const Snapshot expected = firstSaveOfTheUpdatedFolder(true, true);
    fixtures::RecordingPlatform failing;
    const int operations = fixtures::sweepFailures(
        failing.files, [&] { updateASavedGame(); },
        [&] { saveAsItIs(failing.files, failing.dialogs); },
        [&](int n) { expectCompletedAndUndoable(expected, "failure " + std::to_string(n)); });
    EXPECT_GT(operations, 20);
}

} // namespace
} // namespace zelk
