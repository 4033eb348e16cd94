#include "SavedGameTest.h"
#include "catalogue/TicksByFolder.h"
#include "save/SaveJournal.h"
#include "save/SavePlan.h"
#include "save/SaveReview.h"
#include "settings/SettingsTarget.h"
#include "support/FaultSweep.h"
#include "support/TestDisk.h"
#include "support/TrashHere.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::snapshot;

constexpr const char* kForeign = "Career01.01.2020_00-00-00.bak";
constexpr const char* kFirst = "14.12.2024_10-00-00";
constexpr const char* kSecond = "15.12.2024_10-00-00";
constexpr const char* kThird = "16.12.2024_10-00-00";

// A small game with one profile, Anna, and a career backup that another program left; the
// saves keep one backup of each file.
class BackupLimitTest : public SavedGameTest {
protected:
    void SetUp() override {
        fixtures::writeSmallGame(game.path());
        fixtures::writeProfile(game.path(), "Anna", 1, 1);
        fixtures::writeFile(anna(kForeign), "a backup another program made");
    }

    void saveAt(const char* stamp) {
        clock.stamp = stamp;
        save(Change::Everything, true, 1);
    }

    // The same save, with the recorders the test looks into.
    SaveResult saveAt(const char* stamp, fixtures::RecordingPlatform& recorders) {
        clock.stamp = stamp;
        Catalogue catalogue = start(recorders);
        catalogue.options.makeBackups = true;
        catalogue.options.backupsToKeep = 1;
        fixtures::changeEverything(catalogue);
        return SaveAll(catalogue, recorders.files, recorders.dialogs, clock);
    }

    // The stamped backups in Anna's folder, in upper case: a disk may list them in lower case.
    std::vector<std::string> backups() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(fixtures::fsPath(anna("")))) {
            const std::string name = fixtures::fsName(entry.path().filename());
            if (name.ends_with(".bak") || name.ends_with(".BAK")) {
                names.push_back(toAsciiUpper(name));
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> inTheTrash() {
        std::vector<std::string> names;
        const std::filesystem::path files = fixtures::fsPath(data / "Trash/files");
        if (std::filesystem::exists(files)) {
            for (const auto& entry : std::filesystem::directory_iterator(files)) {
                names.push_back(toAsciiUpper(fixtures::fsName(entry.path().filename())));
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string upper(const std::string& base, const char* stamp) {
        return toAsciiUpper(base + stamp + ".bak");
    }

    fixtures::TempDir data;
    fixtures::TrashHere trash{data.path()};
};

TEST_F(BackupLimitTest, OlderBackupsTheSavesMadeGoToTheTrashAndTheUndoPutsThemBack) {
    saveAt(kFirst);
    // Two career backups over a limit of one, but the older is not the saves' own.
    EXPECT_EQ(backups(), (std::vector<std::string>{toAsciiUpper(kForeign), upper("Career", kFirst),
                                                   upper("Profile", kFirst)}));

    fixtures::RecordingPlatform recorders;
    Catalogue catalogue = start(recorders);
    catalogue.options.makeBackups = true;
    catalogue.options.backupsToKeep = 1;
    fixtures::changeEverything(catalogue);
    const std::string review =
        reviewText(catalogue, planSave(catalogue, recorders.files), ticksByFolder(catalogue));
    EXPECT_NE(toAsciiUpper(review).find(upper("Career", kFirst) +
                                        " TO THE TRASH (OVER THE LIMIT OF 1 BACKUPS)"),
              std::string::npos)
        << review;

    const fixtures::Snapshot before = snapshot(game.path());
    saveAt(kSecond);
    EXPECT_EQ(backups(), (std::vector<std::string>{toAsciiUpper(kForeign), upper("Career", kSecond),
                                                   upper("Profile", kSecond)}));
#ifndef _WIN32 // Windows keeps them in its Recycle Bin
    EXPECT_EQ(inTheTrash(),
              (std::vector<std::string>{upper("Career", kFirst), upper("Profile", kFirst)}));
#endif

    EXPECT_EQ(undo(), UndoResult::Completed);
    expectFolder(before, "undone");
    // Put back by a second link, the backups are still the ones the saves made.
    if (fixtures::diskHasHardLinks()) {
        saveAt(kThird);
        EXPECT_EQ(backups(),
                  (std::vector<std::string>{toAsciiUpper(kForeign), upper("Career", kThird),
                                            upper("Profile", kThird)}));
    }
}

TEST_F(BackupLimitTest, WithoutALimitEveryBackupStays) {
    clock.stamp = kFirst;
    save(Change::Everything, true);
    clock.stamp = kSecond;
    save(Change::Everything, true);
    EXPECT_EQ(backups().size(), 5U);
    EXPECT_EQ(inTheTrash(), std::vector<std::string>{});
}

TEST_F(BackupLimitTest, ABackupThatCannotGoToTheTrashStaysAndTheSaveCompletes) {
    saveAt(kFirst);
    fixtures::RecordingPlatform recorders;
    recorders.files.faults().failEvery(FileOperation::Trash);
    ASSERT_EQ(saveAt(kSecond, recorders), SaveResult::Completed);
    ASSERT_EQ(recorders.dialogs.boxes.size(), 1U);
    EXPECT_TRUE(recorders.dialogs.boxes[0].text.starts_with(
        "2 old backup copies over the limit could not go to the trash, so they stay where they "
        "are: "))
        << recorders.dialogs.boxes[0].text;
    EXPECT_EQ(backups(),
              (std::vector<std::string>{toAsciiUpper(kForeign), upper("Career", kFirst),
                                        upper("Career", kSecond), upper("Profile", kFirst),
                                        upper("Profile", kSecond)}));
}

// A backup the saves made that was written over since (by the player, another program) is no
// longer theirs: the limit leaves it where it is.
TEST_F(BackupLimitTest, ABackupTheSavesMadeThatChangedSinceIsNotTaken) {
    saveAt(kFirst);
    const std::string first = anna(std::string("Career") + kFirst + ".bak");
    std::filesystem::remove(fixtures::fsPath(first));
    fixtures::writeFile(first, "the player's own copy now");
    saveAt(kSecond);
    EXPECT_EQ(fixtures::readFile(first), "the player's own copy now");
}

// A list edited to name a file the saves never made, or a path out of the game folder, takes
// nothing to the trash.
TEST_F(BackupLimitTest, AnEditedListOfMadeBackupsTakesNothing) {
    saveAt(kFirst);
    const std::string list = game / "rumm.undo/backups.txt";
    std::string text = fixtures::readFile(list);
    const std::size_t made = text.find("\r\nmade\t");
    ASSERT_NE(made, std::string::npos) << text;
    text += "made\t30\t0\tQX-SavesSinglePM/Anna/" + std::string(kForeign) + "\r\n";
    text += "made\t1\t0\t../outside/Career.bak\r\n";
    fixtures::writeFile(list, text);
    fixtures::RecordingPlatform recorders;
    ASSERT_EQ(saveAt(kSecond, recorders), SaveResult::Completed);
    const std::vector<std::string> left = backups();
    EXPECT_EQ(left.size(), 5U) << "an unreadable list keeps everything";
    EXPECT_NE(std::find(left.begin(), left.end(), toAsciiUpper(kForeign)), left.end());
    ASSERT_EQ(recorders.dialogs.boxes.size(), 1U);
    EXPECT_NE(recorders.dialogs.boxes.front().text.find(") is damaged, so no older backup copy "
                                                        "goes to the trash"),
              std::string::npos)
        << recorders.dialogs.boxes.front().text;
    // The list starts again with the second save's backups, which the next save trims.
    saveAt(kThird);
    std::vector<std::string> expected{toAsciiUpper(kForeign), upper("Career", kFirst),
                                      upper("Career", kThird), upper("Profile", kFirst),
                                      upper("Profile", kThird)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(backups(), expected);
}

// The folder without the undo folder (whose lists hold the times files were written), the stamp
// of each backup the second save made (its own, or a later completion's) the same.
fixtures::Snapshot comparable(fixtures::Snapshot files) {
    fixtures::Snapshot shown;
    for (auto& [path, content] : files) {
        if (toAsciiUpper(path).find("RUMM.UNDO/") != std::string::npos) {
            continue;
        }
        std::string name = path;
        for (const char* stamp : {kSecond, kThird}) {
            if (const std::size_t at = name.find(stamp); at != std::string::npos) {
                name.replace(at, std::string(stamp).size(), "<stamp>");
            }
        }
        shown.emplace(std::move(name), std::move(content));
    }
    return shown;
}

// The second save, with a limit of one backup, killed at each of its operations and completed
// later (at kThird) as the next start does: one backup of each file, the first save's gone, as
// the uninterrupted save leaves them; and its undo puts back the folder before it.
TEST_F(BackupLimitTest, ASaveCutShortAndCompletedKeepsOneBackupOfEachFileAndTrimsToTheLimit) {
    const auto prepare = [&] {
        std::filesystem::remove_all(fixtures::fsPath(game.path()));
        std::filesystem::create_directory(fixtures::fsPath(game.path()));
        std::filesystem::remove_all(fixtures::fsPath(data / "Trash"));
        SetUp();
        saveAt(kFirst);
    };
    prepare();
    const fixtures::Snapshot beforeSecond = comparable(snapshot(game.path()));
    saveAt(kSecond);
    const fixtures::Snapshot uninterrupted = comparable(snapshot(game.path()));
    const std::vector<std::string> trashedByIt = inTheTrash();

    const int operations = fixtures::sweepKills(
        prepare,
        [&](int n) {
            fixtures::RecordingPlatform doomed;
            Catalogue catalogue = start(doomed);
            catalogue.options.makeBackups = true;
            catalogue.options.backupsToKeep = 1;
            fixtures::changeEverything(catalogue);
            clock.stamp = kSecond;
            doomed.files.faults().endProcessAt(n);
            SaveAll(catalogue, doomed.files, doomed.dialogs, clock);
        },
        [&](int n) {
            clock.stamp = kThird;
            fixtures::RecordingPlatform restarted;
            Catalogue catalogue = start(restarted);
            if (const auto journal = readSaveJournal(restarted.files, game.path())) {
                CatalogueSettingsTarget target(catalogue);
                applySaveJournal(*journal, catalogue, target);
                ASSERT_EQ(SaveAll(catalogue, restarted.files, restarted.dialogs, clock),
                          SaveResult::Completed)
                    << n;
            } else if (comparable(snapshot(game.path())) != uninterrupted) {
                // Ended before its journal was in place: nothing changed, the player saves again.
                save(Change::Everything, true, 1);
            }
            EXPECT_EQ(fixtures::differingPaths(comparable(snapshot(game.path())), uninterrupted),
                      std::vector<std::string>{})
                << n;
#ifndef _WIN32 // Windows keeps them in its Recycle Bin
            EXPECT_EQ(inTheTrash(), trashedByIt) << n;
#endif
            EXPECT_EQ(undo(), UndoResult::Completed) << n;
            EXPECT_EQ(fixtures::differingPaths(comparable(snapshot(game.path())), beforeSecond),
                      std::vector<std::string>{})
                << n << " undone";
        });
    EXPECT_GT(operations, 20);
}

} // namespace
} // namespace zelk
