#pragma once

#include "catalogue/GameFolders.h"
#include "platform/IoError.h"
#include "save/SaveCommand.h"
#include "save/UndoCommand.h"
#include "startup/StartupScan.h"
#include "support/ChangeEverything.h"
#include "support/FixedClock.h"
#include "support/GameFolderBuilder.h"
#include "support/NoWindow.h"
#include "support/Recorders.h"
#include "support/Snapshot.h"
#include "support/TempDir.h"
#include "support/TrashHere.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace zelk {

// SetAside: Everything, the last car and the first scenery set aside to the trash as well.
enum class Change { Everything, OptionsOnly, SetAside };

// A game folder that the test saves and undoes as the window does.
class SavedGameTest : public ::testing::Test {
protected:
    Catalogue start(fixtures::RecordingPlatform& recorders) {
        return fixtures::startedCatalogue(game.path(), recorders);
    }

    // Every third car and every other scenery the other way, every profile ticked; or only an
    // option, which rewrites the settings file and nothing else.
    void save(Change change, bool makeBackups, int backupsToKeep = 0,
              SaveResult expected = SaveResult::Completed) {
        fixtures::RecordingPlatform recorders;
        Catalogue catalogue = start(recorders);
        catalogue.options.makeBackups = makeBackups;
        catalogue.options.backupsToKeep = backupsToKeep;
        if (change == Change::OptionsOnly) {
            catalogue.options.sortList = !catalogue.options.sortList;
        } else {
            fixtures::changeEverything(catalogue);
        }
        if (change == Change::SetAside) {
            catalogue.cars.back().toTrash = true;
            catalogue.cars.back().enabled = false;
            catalogue.sceneries.front().toTrash = true;
            catalogue.sceneries.front().ticked = false;
        }
        ASSERT_EQ(SaveAll(catalogue, recorders.files, recorders.dialogs, clock), expected);
        EXPECT_EQ(recorders.dialogs.boxes.empty(), expected == SaveResult::Completed);
    }

    // A small game saved with every kind of change and backups on: the folder before and after
    // the save. Two cars, one of them parked, a registered scenery and a profile give every kind
    // of file a save writes in few operations, so that a sweep over each of them stays quick on
    // slow disks.
    void saveAFreshGame(fixtures::Snapshot& before, fixtures::Snapshot& saved,
                        Change change = Change::Everything) {
        const std::string root = game.path();
        std::filesystem::remove_all(fixtures::fsPath(root));
        std::filesystem::create_directories(fixtures::fsPath(root));
        fixtures::writeSmallGame(root);
        fixtures::writeProfile(root, "Anna", 1, 1);
        before = fixtures::snapshot(game.path());
        save(change, true);
        saved = fixtures::snapshot(game.path());
    }

    // As the window and qxm undo (or redo): a plan that cannot be read is shown in the error
    // box.
    UndoResult undo(FileSystem& files, Dialogs& dialogs, const std::set<std::string>& keep = {},
                    Direction direction = Direction::Undo) {
        std::optional<UndoPlan> plan;
        try {
            plan = planUndo(files, game.path(), direction);
        } catch (const IoError& error) {
            showIoError(dialogs, error.what());
            return UndoResult::NothingUndone;
        }
        if (!plan) {
            ADD_FAILURE() << "nothing to take that way";
            return UndoResult::NothingUndone;
        }
        return takeHistoryStep(files, dialogs, game.path(), *plan, keep, clock);
    }
    UndoResult undo() {
        fixtures::RecordingPlatform recorders;
        return undo(recorders.files, recorders.dialogs);
    }
    UndoResult redo() {
        fixtures::RecordingPlatform recorders;
        return undo(recorders.files, recorders.dialogs, {}, Direction::Redo);
    }

    void expectFolder(const fixtures::Snapshot& expected, const std::string& when) {
        EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(game.path()), expected),
                  std::vector<std::string>{})
            << when;
        EXPECT_FALSE(std::filesystem::exists(game / names::kUndoInProgressFile)) << when;
    }

    // The undo folder holds the history, count records and the files they keep, nothing of
    // earlier ones.
    void expectRecords(std::size_t count, const std::string& when) {
        std::set<std::string> records;
        std::set<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(game / "rumm.undo")) {
            const std::string name = fixtures::fsName(entry.path().filename());
            if (name.ends_with(".kept")) {
                kept.insert(name.substr(0, name.find('-')));
            } else if (name.starts_with("record-") && name.ends_with(".txt")) {
                records.insert(name.substr(7, name.size() - 11));
            } else {
                EXPECT_TRUE(name == "history.txt" || name == "backups.txt" ||
                            name == "frontend.txt")
                    << when << ": " << name;
            }
        }
        EXPECT_EQ(records.size(), count) << when;
        EXPECT_TRUE(std::includes(records.begin(), records.end(), kept.begin(), kept.end()))
            << when;
    }
    void expectOneRecord(const std::string& when) { expectRecords(1, when); }

    // A file of the profile Anna, whom every test game has.
    std::string anna(const std::string& name) const {
        return game / ("QX-SavesSinglePM/Anna/" + name);
    }

    // The trash of the tests' own, on the local disk: a game on another disk has its own there.
    fixtures::TempDir trashHome{fixtures::Disk::Local};
    fixtures::TrashHere trash{trashHome.path()};
    fixtures::TempDir game;
    fixtures::FixedClock clock;
};

} // namespace zelk
