#include "save/CareerRestore.h"

#include "SavedGameTest.h"
#include "sample-game/SampleGame.h"
#include "save/UndoFolder.h"
#include "save/UndoReview.h"
#include "support/FaultSweep.h"
#include "support/GameFolderBuilder.h"
#include "support/TestDisk.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::snapshot;

constexpr const char* kOlder = "Career01.12.2024_09-00-00.bak";
constexpr const char* kTruncated = "Career02.12.2024_09-00-00.bak";
constexpr const char* kSavesBackup = "Career14.12.2024_10-56-12.bak";

// Anna's career after a save with backups on: the save's record and stamped backup keep the
// career the sample game made; two older backups lie beside them, one of them cut short.
class CareerRestoreTest : public SavedGameTest {
protected:
    void SetUp() override {
        sample::writeSampleGame(game.path());
        sampleCareer = fixtures::readFile(anna("Career.qxc"));
        save(Change::Everything, true);
        writeBackup(kOlder, fixtures::careerFile(0, 0), 16);
        writeBackup(kTruncated, fixtures::careerFile(1, 1).substr(0, 300), 15);
    }

    void writeBackup(const std::string& name, const std::string& bytes, int daysAgo) {
        fixtures::writeFile(anna(name), bytes);
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch());
        fixtures::setModified(anna(name), now.count() - 24 * 60 * 60 * daysAgo);
    }

    KeptCareers kept() {
        FileSystem files;
        return keptCareers(files, game.path(), "Anna");
    }

    std::string sampleCareer;
};

std::vector<std::string> upperNames(const KeptCareers& kept) {
    std::vector<std::string> names;
    for (const CareerVersion& version : kept.versions) {
        names.push_back(toAsciiUpper(version.name));
    }
    return names;
}

TEST_F(CareerRestoreTest, ListsTheKeptCareersNewestFirstWithTheirTotals) {
    const KeptCareers careers = kept();
    // The record's version and the save's backup hold the career the game wrote last.
    EXPECT_EQ(upperNames(careers),
              (std::vector<std::string>{"UNDO", toAsciiUpper(kSavesBackup),
                                        toAsciiUpper(kTruncated), toAsciiUpper(kOlder)}));
    ASSERT_EQ(careers.versions.size(), 4U);
    EXPECT_EQ(careers.versions[0].size, sampleCareer.size());
    EXPECT_FALSE(careers.versions[0].savedAt.empty());
    ASSERT_TRUE(careers.versions[3].totals);
    EXPECT_EQ(careers.versions[3].totals->cars, 128);
    EXPECT_EQ(careers.versions[3].totals->tracks, 120);
    EXPECT_FALSE(careers.versions[2].totals) << "a cut-short file has no totals";
    ASSERT_TRUE(careers.totalsNow);
    ASSERT_TRUE(careers.versions[0].totals);
    EXPECT_NE(careers.totalsNow->cars, careers.versions[0].totals->cars)
        << "the save changed the installed cars";
    // Both of the save's backups and the two made by hand.
    EXPECT_EQ(careers.backupCount, 4);
    EXPECT_EQ(careers.backupBytes, sampleCareer.size() + fixtures::careerFile(0, 0).size() + 300 +
                                       std::filesystem::file_size(fixtures::fsPath(
                                           anna("Profile14.12.2024_10-56-12.bak"))));
}

struct RestoreCase {
    const char* name;
    const char* version;
};

class RestoreEachVersionTest : public CareerRestoreTest,
                               public ::testing::WithParamInterface<RestoreCase> {};

// The career takes the version's bytes; undoing the restore puts back the career it replaced,
// and nothing else of the folder changes either way.
TEST_P(RestoreEachVersionTest, WritesTheVersionAndItsUndoPutsBackTheCareerItReplaced) {
    const fixtures::Snapshot before = snapshot(game.path());
    const KeptCareers careers = kept();
    const CareerVersion* version = findCareerVersion(careers, GetParam().version);
    ASSERT_NE(version, nullptr);
    const std::string bytes = fixtures::readFile(version->path);

    fixtures::RecordingPlatform recorders;
    ASSERT_TRUE(restoreCareer(recorders.files, recorders.dialogs, game.path(), careers, *version,
                              {}, kDefaultUndoSaves, clock));
    EXPECT_EQ(recorders.dialogs.boxes, std::vector<fixtures::ShownBox>{});
    EXPECT_EQ(fixtures::readFile(anna("Career.qxc")), bytes);
    const std::string career = "QX-SavesSinglePM/Anna/Career.qxc";
    EXPECT_EQ(fixtures::differingPaths(snapshot(game.path()), before),
              std::vector<std::string>{fixtures::listed(career)});
    expectRecords(2, "restored"); // the save's and the restore's

    const std::optional<UndoPlan> plan = planUndo(recorders.files, game.path());
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->restores.size(), 1U);
    EXPECT_TRUE(equalsIgnoringAsciiCase(plan->restores.front(), career)) << plan->restores.front();
    EXPECT_TRUE(plan->moves.empty() && plan->removals.empty() && plan->changedSince.empty());
    // The undo names what it takes back.
    EXPECT_TRUE(undoReviewText(*plan).starts_with("Undoing the career restore of "))
        << undoReviewText(*plan);
    EXPECT_EQ(undo(), UndoResult::Completed);
    expectFolder(before, "restore undone");
}

INSTANTIATE_TEST_SUITE_P(Versions, RestoreEachVersionTest,
                         ::testing::Values(RestoreCase{"UndoRecords", kUndoRecordVersion},
                                           RestoreCase{"StampedBackups", kOlder}),
                         [](const auto& info) { return std::string(info.param.name); });

// A restore that fails at any file operation says so and leaves the career whole, as it was or
// as restored, and the folder's last change can still be undone.
// A profile folder that is a link holds someone else's files outside the game folder: it is no
// profile whose careers are listed or restored, nor one that a save updates.
TEST_F(CareerRestoreTest, AProfileFolderThatIsALinkIsNoProfile) {
    sample::writeSampleGame(game.path());
    const fixtures::TempDir outside;
    fixtures::writeFile(
        outside / fixtures::listed("Career.qxc"),
        fixtures::readFile(game / fixtures::listed("QX-SavesSinglePM/Anna/Career.qxc")));
    std::error_code error;
    std::filesystem::create_directory_symlink(
        fixtures::fsPath(outside.path()),
        fixtures::fsPath(game / fixtures::listed("QX-SavesSinglePM/Evil")), error);
    if (error) {
        GTEST_SKIP() << "the disk keeps no links";
    }
    FileSystem files;
    EXPECT_FALSE(profileFolderNamed(files, game.path(), "Evil").has_value());
    EXPECT_TRUE(profileFolderNamed(files, game.path(), "Anna").has_value());
    fixtures::RecordingPlatform recorders;
    const Catalogue catalogue = start(recorders);
    EXPECT_TRUE(std::none_of(catalogue.profiles.begin(), catalogue.profiles.end(),
                             [](const ProfileEntry& profile) {
                                 return equalsIgnoringAsciiCase(profile.folder, "Evil");
                             }));
}

// Each file operation failing in turn: the result said is the career on disk, and a restore
// that did not happen leaves the last save's record, so that its undo is not lost.
TEST_F(CareerRestoreTest, AFailureAtAnyOperationLeavesTheCareerWhole) {
    fixtures::RecordingPlatform recorders;
    const std::string older = fixtures::careerFile(0, 0);
    std::string savedAt;
    bool restored = false;
    const int operations = fixtures::sweepFailures(
        recorders.files,
        [&] {
            fixtures::writeFile(anna("Career.qxc"), sampleCareer);
            recorders.dialogs.boxes.clear();
            FileSystem files;
            savedAt = planUndo(files, game.path())->record.savedAt;
        },
        [&] {
            const KeptCareers careers = kept();
            restored =
                restoreCareer(recorders.files, recorders.dialogs, game.path(), careers,
                              *findCareerVersion(careers, kOlder), {}, kDefaultUndoSaves, clock);
        },
        [&](int n) {
            const std::string now = fixtures::readFile(anna("Career.qxc"));
            EXPECT_EQ(restored, now == older) << n << ": the result said is not the career";
            EXPECT_TRUE(now == older || now == sampleCareer) << n;
            FileSystem files;
            const std::optional<UndoPlan> plan = planUndo(files, game.path());
            ASSERT_TRUE(plan) << n;
            if (!restored) {
                EXPECT_FALSE(recorders.dialogs.boxes.empty()) << n;
                EXPECT_EQ(plan->record.savedAt, savedAt) << n << ": the last save's undo is lost";
            }
        });
    EXPECT_GT(operations, 5);
}

} // namespace
} // namespace zelk
