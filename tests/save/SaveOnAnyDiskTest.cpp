#include "sample-game/SampleGame.h"
#include "save/SaveCommand.h"
#include "startup/StartupScan.h"
#include "support/ChangeEverything.h"
#include "support/FixedClock.h"
#include "support/LargeGame.h"
#include "support/NoWindow.h"
#include "support/Recorders.h"
#include "support/Snapshot.h"
#include "support/TempDir.h"
#include "support/TestDisk.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

struct DiskCase {
    const char* name;
    bool large;               // a few hundred cars, else the sample game
    bool makeBackups;         // "Make backup copies"
    bool firstRunBackupsMade; // an earlier save left QX.orig and runtime.orig
};

struct SaveOutcome {
    fixtures::Snapshot files;
    std::vector<fixtures::ShownBox> boxes;
};

// Names as the disk under test lists them, in paths and in the texts that quote them, and the
// game folder's own path set aside.
std::string comparable(std::string text, const std::string& gameRoot) {
    for (auto at = text.find(gameRoot); at != std::string::npos; at = text.find(gameRoot)) {
        text.replace(at, gameRoot.size(), "<game>");
    }
    return fixtures::listed(std::move(text));
}

// Writes the game, starts as the window does, changes the selection as a player would (every
// third car and every other scenery the other way, every profile ticked) and saves.
SaveOutcome saveOn(fixtures::Disk disk, const DiskCase& c) {
    const fixtures::TempDir game(disk);
    if (c.large) {
        fixtures::writeLargeGame(game.path(),
                                 {.cars = 300, .sceneries = 12, .tracksEach = 3, .profiles = 4});
    } else {
        sample::writeSampleGame(game.path());
    }
    fixtures::FixedClock clock;
    const auto start = [&](fixtures::RecordingPlatform& recorders) {
        return fixtures::startedCatalogue(game.path(), recorders);
    };
    if (c.firstRunBackupsMade) {
        fixtures::RecordingPlatform earlier;
        Catalogue catalogue = start(earlier);
        EXPECT_EQ(SaveAll(catalogue, earlier.files, earlier.dialogs, clock), SaveResult::Completed);
    }
    fixtures::RecordingPlatform recorders;
    Catalogue catalogue = start(recorders);
    fixtures::changeEverything(catalogue);
    catalogue.options.makeBackups = c.makeBackups;
    EXPECT_EQ(SaveAll(catalogue, recorders.files, recorders.dialogs, clock), SaveResult::Completed);

    SaveOutcome outcome;
    for (const auto& [path, content] : fixtures::snapshot(game.path())) {
        outcome.files[fixtures::listed(path)] = comparable(content, game.path());
    }
    for (fixtures::ShownBox box : recorders.dialogs.boxes) {
        box.text = comparable(box.text, game.path());
        outcome.boxes.push_back(box);
    }
    return outcome;
}

class SaveOnAnyDiskTest : public ::testing::TestWithParam<DiskCase> {};

// The disk under test (ZELK_TEST_DISK: NTFS through ntfs-3g, NTFS through lowntfs-3g's
// ignore_case, exFAT) ends with exactly the files and messages of the local disk; only the
// letter case of names may differ where the disk lists them in lower case.
TEST_P(SaveOnAnyDiskTest, GivesTheResultOfTheLocalDisk) {
    const SaveOutcome local = saveOn(fixtures::Disk::Local, GetParam());
    const SaveOutcome underTest = saveOn(fixtures::Disk::UnderTest, GetParam());
    EXPECT_EQ(underTest.boxes, local.boxes);
    ASSERT_EQ(underTest.files.size(), local.files.size());
    for (const auto& [path, content] : local.files) {
        ASSERT_TRUE(underTest.files.contains(path)) << path;
        EXPECT_TRUE(underTest.files.at(path) == content) << path << " differs";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, SaveOnAnyDiskTest,
    ::testing::Values(DiskCase{"Sample", false, false, false},
                      DiskCase{"SampleWithBackups", false, true, false},
                      DiskCase{"SampleSavedBefore", false, false, true},
                      DiskCase{"SampleSavedBeforeWithBackups", false, true, true},
                      DiskCase{"FewHundredCars", true, false, false},
                      DiskCase{"FewHundredCarsWithBackups", true, true, false},
                      DiskCase{"FewHundredCarsSavedBefore", true, false, true},
                      DiskCase{"FewHundredCarsSavedBeforeWithBackups", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelk
