/*
 * Checks the update that brings the ticked profiles' career and profile files in line with the
 * enabled cars and ticked sceneries. The fixture keeps a catalogue and a temporary game folder;
 * tests write files from table specs, set up the catalogue, call update() and read the tables
 * back. The career's car and track tables are cut to 128 and 120 base rows and get one new row per
 * enabled car and per track of a ticked scenery. The totals counted there go into the profile
 * file, which is why careers are written before profiles. Later tests cover backups, refused
 * layouts and failing file operations.
 */
#include "save/ProfileUpdate.h"

#include "platform/IoError.h"
#include "save/KeptBackup.h"
#include "support/FaultSweep.h"
#include "support/FixedClock.h"
#include "support/GameTableBuilder.h"
#include "support/GameTableDump.h"
#include "support/TempDir.h"
#include "support/TestDisk.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::CellSpec;
using fixtures::ColumnSpec;
using fixtures::TableSpec;
using fixtures::valueOf;

// A career file: CarsDB with carRows rows whose first cells hold the given values (0 past
// them), TracksDB likewise, and a table before them that the update leaves alone.
std::vector<TableSpec> careerTables(int carRows, std::vector<std::uint32_t> carFirst, int trackRows,
                                    std::vector<std::uint32_t> trackFirst) {
    // Pads with zeros up to the row count: 131 rows with ones(40) give 40 ones and 91 zeros.
    // Values past the row count would be cut off.
    carFirst.resize(static_cast<std::size_t>(carRows));
    trackFirst.resize(static_cast<std::size_t>(trackRows));
    // Repeats one cell over the given number of rows, so the columns of a table stay equally long.
    const auto column = [](const char* name, std::size_t rows, CellSpec cell) {
        return ColumnSpec{name, std::vector<CellSpec>(rows, cell)};
    };
    // The order matters to the layout cases, which reach the tables by index: 2 is CarsDB and 3 is
    // TracksDB. The table "carsdb" comes first so that a search ignoring letter case would stop at
    // the wrong one.
    return {
        {"Career", {fixtures::textColumn("Driver", {"Player"})}},
        {"carsdb", {fixtures::integerColumn("Other", {5, 6})}},
        {"CarsDB",
         {fixtures::integerColumn("Owned", carFirst),
          column("Wins", carFirst.size(), CellSpec::integer(3)),
          column("Races", carFirst.size(), CellSpec::integer(4)),
          column("Distance", carFirst.size(), CellSpec::floating(12.5))}},
        {"TracksDB",
         {fixtures::integerColumn("Open", trackFirst),
          column("Best", trackFirst.size(), CellSpec::integer(7)),
          column("Laps", trackFirst.size(), CellSpec::integer(8))}},
    };
}

std::vector<std::uint32_t> ones(int count) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(count), 1);
}

// The fourth column starts with values no test expects in its first three rows. An update must
// turn 9, 99, 999 into 0, the car total and the track total, and leave the 4 below them alone.
std::vector<TableSpec> profileTables() {
    return {{"PlayerProfile",
             {fixtures::textColumn("Key", {"a", "b", "c", "d"}),
              fixtures::integerColumn("Flags", {1, 2, 3, 4}),
              fixtures::integerColumn("Level", {5, 6, 7, 8}),
              fixtures::integerColumn("Totals", {9, 99, 999, 4})}}};
}

// Shared by the parameterised suites below. Nothing is enabled or ticked at first except what a
// test adds, and the clock gives a fixed stamp, so backup names can be foretold.
class ProfileUpdateTest : public ::testing::Test {
protected:
    void SetUp() override { catalogue.gameRoot = game.path(); }

    // A listed profile with its two files.
    void profile(const std::string& folder, const std::vector<TableSpec>& career,
                 bool ticked = true) {
        // The entry goes to the end of the list, so a test can reach the profile it has just added
        // through profiles.back().
        catalogue.profiles.push_back({folder, ticked});
        fixtures::writeFile(file(folder, "Career.qxc"), fixtures::buildGameTable(career));
        fixtures::writeFile(file(folder, "Profile.qxp"), fixtures::buildGameTable(profileTables()));
    }
    void enableCars(int count) {
        // Two more cars than asked for stay disabled, so an update that added rows for the whole
        // list would be off by two.
        catalogue.cars.resize(static_cast<std::size_t>(count + 2));
        for (int i = 0; i < count; ++i) {
            catalogue.cars[static_cast<std::size_t>(i)].enabled = true;
        }
    }
    void tickSceneries(const std::vector<int>& trackCounts) {
        for (int tracks : trackCounts) {
            // The reference is finished with before the next emplace_back, which could leave it
            // dangling if the list grows in memory.
            SceneryEntry& ticked = catalogue.sceneries.emplace_back();
            ticked.tracks.resize(static_cast<std::size_t>(tracks));
            ticked.ticked = true;
            catalogue.sceneries.emplace_back().tracks.resize(4); // unticked: adds nothing
        }
    }
    std::string file(const std::string& folder, const std::string& name) const {
        return game / ("QX-SavesSinglePM/" + folder + "/" + name);
    }
    std::vector<std::string> names(const std::string& folder) {
        return fixtures::sortedNames(game / ("QX-SavesSinglePM/" + folder));
    }
    // Reads the fourth column of PlayerProfile; columns are counted from one here, unlike the
    // specs, where the same column has index 3.
    std::vector<std::uint32_t> totals(const std::string& folder) {
        const auto tables = fixtures::dumpGameTable(file(folder, "Profile.qxp"));
        std::vector<std::uint32_t> column;
        for (const Cell& cell : fixtures::tableNamed(tables, "PlayerProfile").column(4).cells) {
            column.push_back(valueOf(cell));
        }
        return column;
    }
    // The list of files is made afresh at each call, so ticks and files a test changed since the
    // last update are taken into account.
    void update() { UpdateProfiles(catalogue, files, clock, tickedProfileFiles(catalogue, files)); }

    fixtures::TempDir game;
    FileSystem files;
    fixtures::FixedClock clock;
    Catalogue catalogue;
};

TEST_F(ProfileUpdateTest, CareerRowsAreRebuiltAndTheProfileGetsTheCountedTotals) {
    // Three car rows and five track rows lie past the base and are dropped; three cars and 2 + 3
    // tracks are then added, so the row counts end where they began.
    profile("Anna", careerTables(131, ones(40), 125, ones(30)));
    enableCars(3);
    tickSceneries({2, 3});
    const auto before = fixtures::dumpGameTable(file("Anna", "Career.qxc"));
    update();

    // Cars are the 40 base rows that hold 1 plus 3 enabled ones, 43; tracks are 30 + 5 = 35.
    EXPECT_EQ(totals("Anna"), (std::vector<std::uint32_t>{0, 43, 35, 4}));
    const auto after = fixtures::dumpGameTable(file("Anna", "Career.qxc"));
    const auto& cars = fixtures::tableNamed(after, "CarsDB");
    const auto& oldCars = fixtures::tableNamed(before, "CarsDB");
    for (int j = 1; j <= 4; ++j) {
        ASSERT_EQ(cars.column(j).cells.size(), 131u);
        // Base rows must come through unchanged in all four columns, since they hold the player's
        // own results.
        for (std::size_t r = 0; r < 128; ++r) {
            EXPECT_EQ(cars.column(j).cells[r].value, oldCars.column(j).cells[r].value);
        }
    }
    // The old rows here held 0, 3, 4 and 12.5. The new ones begin with 1 and are zero elsewhere,
    // and the fourth column keeps its own cell type even for a zero.
    for (std::size_t r = 128; r < 131; ++r) {
        EXPECT_EQ(cars.column(1).cells[r].type, 1);
        EXPECT_EQ(valueOf(cars.column(1).cells[r]), 1u);
        EXPECT_EQ(valueOf(cars.column(2).cells[r]), 0u);
        EXPECT_EQ(valueOf(cars.column(3).cells[r]), 0u);
        EXPECT_EQ(cars.column(4).cells[r].type, 2);
        EXPECT_EQ(valueOf(cars.column(4).cells[r]), 0u);
    }
    const auto& tracks = fixtures::tableNamed(after, "TracksDB");
    ASSERT_EQ(tracks.column(3).cells.size(), 125u);
    // Index 124 is the last added row and index 119 the last base row, which keeps its 7.
    EXPECT_EQ(valueOf(tracks.column(1).cells[124]), 1u);
    EXPECT_EQ(valueOf(tracks.column(2).cells[124]), 0u);
    EXPECT_EQ(valueOf(tracks.column(2).cells[119]), 7u);
    EXPECT_EQ(fixtures::tableNamed(after, "carsdb").column(1).cells.size(), 2u)
        << "a table named in another letter case is not the car table";
    EXPECT_EQ(names("Anna"), fixtures::listedNames({"Career.qxc", "Profile.qxp"}));
}

// Dropped rows are passed in bulk, across the blocks the file is read in: a career with
// thousands of them becomes what one with a single dropped row becomes, and one cut short among
// them is an error that leaves it as it was.
TEST_F(ProfileUpdateTest, ThousandsOfDroppedRowsAreDroppedAsOne) {
    // Both careers have the same base rows and differ only in how many rows follow them, so after
    // the update they must match byte for byte.
    profile("Many", careerTables(kCareerBaseCars + 20000, ones(40), kCareerBaseTracks + 7000, {}));
    profile("One", careerTables(kCareerBaseCars + 1, ones(40), kCareerBaseTracks + 1, {}));
    const std::string many = fixtures::buildGameTable(
        careerTables(kCareerBaseCars + 20000, ones(40), kCareerBaseTracks + 7000, {}));
    // Makes sure the file is long enough for the cut below, which ends three bytes into the sixth
    // block.
    ASSERT_GT(many.size(), 6 * kFileBlockSize);
    profile("Cut", {});
    const std::string cut = many.substr(0, 5 * kFileBlockSize + 3);
    fixtures::writeFile(file("Cut", "Career.qxc"), cut);
    // The damaged career sits out the first update, since its error would end the run.
    catalogue.profiles.back().ticked = false;
    enableCars(3);
    tickSceneries({2});
    update();
    EXPECT_EQ(fixtures::readFile(file("Many", "Career.qxc")),
              fixtures::readFile(file("One", "Career.qxc")));

    // Now it is the only profile, so the error can come from no other file.
    catalogue.profiles = {{"Cut", true}};
    EXPECT_THROW(update(), IoError);
    EXPECT_EQ(fixtures::readFile(file("Cut", "Career.qxc")), cut);
    // The failed rewrite must not leave a temporary file behind.
    EXPECT_EQ(names("Cut"), fixtures::listedNames({"Career.qxc", "Profile.qxp"}));
}

// Row counts before and after an update, with the cars enabled and the track count of each ticked
// scenery.
struct RowCase {
    const char* name;
    int carRows;
    int enabled;
    int expectedCarRows;
    int trackRows;
    std::vector<int> sceneryTracks;
    int expectedTrackRows;
};

class ProfileRowsTest : public ProfileUpdateTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ProfileRowsTest, BaseRowsPlusOneRowPerCarAndTrack) {
    const RowCase& c = GetParam();
    // The base rows all begin with 0 and count for nothing, so the totals checked below are the
    // added rows alone.
    profile("P", careerTables(c.carRows, {}, c.trackRows, {}));
    enableCars(c.enabled);
    tickSceneries(c.sceneryTracks);
    update();
    const auto after = fixtures::dumpGameTable(file("P", "Career.qxc"));
    EXPECT_EQ(fixtures::tableNamed(after, "CarsDB").column(4).cells.size(),
              static_cast<std::size_t>(c.expectedCarRows));
    EXPECT_EQ(fixtures::tableNamed(after, "TracksDB").column(1).cells.size(),
              static_cast<std::size_t>(c.expectedTrackRows));
    // The track total is the rows past the base: 270 - 120 = 150 in the largest case.
    EXPECT_EQ(totals("P"), (std::vector<std::uint32_t>{
                               0, static_cast<std::uint32_t>(c.enabled),
                               static_cast<std::uint32_t>(c.expectedTrackRows - 120), 4}));
}

// The first case only drops rows: 140 become 128 and 130 become 120. The last needs 128 + 200 =
// 328 and 120 + 150 = 270 rows, more than one byte can count; its second scenery has no tracks and
// adds none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRowsTest,
    ::testing::Values(RowCase{"NothingSelected", 140, 0, 128, 130, {}, 120},
                      RowCase{"ExactlyBaseRowsAndTwoCars", 128, 2, 130, 120, {1}, 121},
                      RowCase{"Past255Rows", 128, 200, 328, 120, {150, 0}, 270}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProfileUpdateTest, ABaseRowCountsByTheLowestByteOfItsFirstCell) {
    // The lowest byte must be exactly 1. 257 and 0x0101 count, 256 ends in 0 and 2 is not 1, which
    // makes two cars; for the tracks 1 and 513 count.
    profile("P", careerTables(128, {257, 256, 0x0101, 2}, 120, {1, 0, 513}));
    update();
    EXPECT_EQ(totals("P"), (std::vector<std::uint32_t>{0, 2, 2, 4}));
}

TEST_F(ProfileUpdateTest, EachProfileGetsTheTotalsOfItsOwnCareerAndUntickedOnesAreLeftAlone) {
    profile("Anna", careerTables(128, ones(10), 120, ones(5)));
    // Ben's two rows past 128 are dropped. His total is 20 + 1 = 21; a count carried over from
    // Anna would make it larger.
    profile("Ben", careerTables(130, ones(20), 120, ones(7)));
    profile("Chris", careerTables(128, {}, 120, {}), false);
    const std::string chrisCareer = fixtures::readFile(file("Chris", "Career.qxc"));
    const std::string chrisProfile = fixtures::readFile(file("Chris", "Profile.qxp"));
    enableCars(1);
    update();
    EXPECT_EQ(totals("Anna"), (std::vector<std::uint32_t>{0, 11, 5, 4}));
    EXPECT_EQ(totals("Ben"), (std::vector<std::uint32_t>{0, 21, 7, 4}));
    EXPECT_EQ(fixtures::readFile(file("Chris", "Career.qxc")), chrisCareer);
    EXPECT_EQ(fixtures::readFile(file("Chris", "Profile.qxp")), chrisProfile);
}

TEST_F(ProfileUpdateTest, SavingTwiceGivesTheSameFiles) {
    profile("P", careerTables(135, ones(50), 122, ones(60)));
    enableCars(4);
    tickSceneries({3});
    update();
    const std::string career = fixtures::readFile(file("P", "Career.qxc"));
    const std::string profileFile = fixtures::readFile(file("P", "Profile.qxp"));
    // The first update leaves 128 + 4 car rows. This one must drop those four before adding them
    // again, so the total stays 50 + 4 = 54 and does not grow to 58.
    update();
    EXPECT_EQ(fixtures::readFile(file("P", "Career.qxc")), career);
    EXPECT_EQ(fixtures::readFile(file("P", "Profile.qxp")), profileFile);
}

class BackupTest : public ProfileUpdateTest, public ::testing::WithParamInterface<bool> {};

// Where the disk has no hard links (FAT, exFAT, SMB), the backups are complete copies.
TEST_P(BackupTest, KeepsTheOldFilesUnderSafeNamesThatNeverCollide) {
    if (!GetParam()) {
        files.faults().emulateNoHardLinks();
    }
    profile("P", careerTables(128, {}, 120, {}));
    const std::string oldCareer = fixtures::readFile(file("P", "Career.qxc"));
    const std::string oldProfile = fixtures::readFile(file("P", "Profile.qxp"));
    catalogue.options.makeBackups = true;
    // Slashes, colons and quotes cannot stand in a Windows file name and turn into "-" below,
    // while the space and the underscore stay.
    clock.stamp = "12/14/2024_10:56:12 \"PM\"";
    update();
    const std::string stamp = "12-14-2024_10-56-12 -PM-";
    EXPECT_EQ(names("P"), fixtures::listedNames({"Career.qxc", "Career" + stamp + ".bak",
                                                 "Profile.qxp", "Profile" + stamp + ".bak"}));
    EXPECT_EQ(fixtures::readFile(file("P", "Career" + stamp + ".bak")), oldCareer);
    EXPECT_EQ(fixtures::readFile(file("P", "Profile" + stamp + ".bak")), oldProfile);

    const std::string firstCareer = fixtures::readFile(file("P", "Career.qxc"));
    // One more car makes this update write a career that differs from the one it has to back up.
    enableCars(1);
    update(); // within the same second
    EXPECT_EQ(fixtures::readFile(file("P", "Career" + stamp + ".bak")), oldCareer);
    // The stamp is taken already, so the second backup gets "_2" and the first keeps its bytes.
    // Two game files and four backups make six names.
    EXPECT_EQ(fixtures::readFile(file("P", "Career" + stamp + "_2.bak")), firstCareer);
    EXPECT_EQ(names("P").size(), 6u);

    catalogue.options.makeBackups = false;
    // With backups off the update adds none and leaves the earlier ones in place.
    update();
    EXPECT_EQ(names("P").size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Disks, BackupTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "WithHardLinks" : "WithoutHardLinks");
});

TEST_F(ProfileUpdateTest, TheReplacedFilesTakeTheirGivenSpelling) {
    profile("P", careerTables(128, {}, 120, {}));
    // The update must find the career under this spelling and leave one file named Career.qxc, not
    // a second beside it.
    std::filesystem::rename(file("P", "Career.qxc"), file("P", "CAREER.QXC"));
    update();
    EXPECT_EQ(names("P"), fixtures::listedNames({"Career.qxc", "Profile.qxp"}));
}

TEST_F(ProfileUpdateTest, AMissingProfileFileEndsTheUpdateAfterAllCareers) {
    profile("Anna", careerTables(128, {}, 120, {}));
    profile("Ben", careerTables(128, {}, 120, {}));
    // Anna comes first in the list, so her missing file stops the update before Ben's profile is
    // reached.
    files.remove(file("Anna", "Profile.qxp"));
    const std::string benProfile = fixtures::readFile(file("Ben", "Profile.qxp"));
    enableCars(2);
    try {
        update();
        FAIL() << "no failure";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find(file("Anna", "Profile.qxp")), std::string::npos);
    }
    // Both careers already have their 128 + 2 rows, as careers are rewritten before the first
    // profile file.
    for (const char* folder : {"Anna", "Ben"}) {
        EXPECT_EQ(
            fixtures::tableNamed(fixtures::dumpGameTable(file(folder, "Career.qxc")), "CarsDB")
                .column(1)
                .cells.size(),
            130u);
    }
    EXPECT_EQ(fixtures::readFile(file("Ben", "Profile.qxp")), benProfile);
    // The missing file is not created by the failed update.
    EXPECT_EQ(names("Anna"), fixtures::listedNames({"Career.qxc"}));
}

// One way to break a valid pair of files, the file at fault and a part of the message that must
// name the fault.
struct LayoutCase {
    const char* name;
    void (*spoil)(std::vector<TableSpec>& career, std::vector<TableSpec>& profile);
    const char* file;
    const char* expected;
};

class ProfileLayoutTest : public ProfileUpdateTest,
                          public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ProfileLayoutTest, AFileWithoutTheExpectedLayoutIsNotRewritten) {
    auto career = careerTables(128, {}, 120, {});
    auto profileSpec = profileTables();
    GetParam().spoil(career, profileSpec);
    profile("P", career);
    // Overwrites the valid file that profile() has just written.
    fixtures::writeFile(file("P", "Profile.qxp"), fixtures::buildGameTable(profileSpec));
    const std::string oldCareer = fixtures::readFile(file("P", "Career.qxc"));
    const std::string oldProfile = fixtures::readFile(file("P", "Profile.qxp"));
    try {
        update();
        FAIL() << "rewritten";
    } catch (const Refusal& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
        EXPECT_NE(message.find(file("P", GetParam().file)), std::string::npos) << message;
    }
    // When the profile file is at fault, the career has been rewritten by then, so it is compared
    // only where it is the one refused. The profile file must keep its bytes in both cases.
    if (std::string(GetParam().file) == "Career.qxc") {
        EXPECT_EQ(fixtures::readFile(file("P", "Career.qxc")), oldCareer);
    }
    EXPECT_EQ(fixtures::readFile(file("P", "Profile.qxp")), oldProfile);
    EXPECT_EQ(names("P"), fixtures::listedNames({"Career.qxc", "Profile.qxp"}));
}

// The specs count from zero and the messages from one: columns[2] is reported as column 3 and
// cells[5] as row 6. The totals column needs three rows because the track total goes into the
// third.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLayoutTest,
    ::testing::Values(
        LayoutCase{"FifthCarColumn",
                   [](auto& c, auto&) { c[2].columns.push_back(fixtures::integerColumn("X", {})); },
                   "Career.qxc", "table CarsDB has 5 columns where 4 are expected"},
        LayoutCase{"TrackColumnWithNameList",
                   [](auto& c, auto&) {
                       c[3].columns[1].kindN = false;
                       c[3].columns[1].nameList = {"x"};
                   },
                   "Career.qxc", "table TracksDB, column 2 is not of kind 'N'"},
        LayoutCase{"TooFewBaseCars", [](auto& c, auto&) { c[2].columns[2].cells.resize(127); },
                   "Career.qxc", "table CarsDB, column 3 has 127 rows where at least 128"},
        LayoutCase{"TextInTracks",
                   [](auto& c, auto&) { c[3].columns[2].cells[5] = CellSpec::text("oops"); },
                   "Career.qxc", "table TracksDB, column 3, row 6 holds a text"},
        LayoutCase{"TextInADroppedRow",
                   [](auto& c, auto&) {
                       c[2].columns[1].cells.resize(300, CellSpec::integer(2));
                       // Row 251 lies past the 128 base rows and would be dropped, yet its cells
                       // are still checked.
                       c[2].columns[1].cells[250] = CellSpec::text("oops");
                   },
                   "Career.qxc", "table CarsDB, column 2, row 251 holds a text"},
        LayoutCase{"ThreeProfileColumns", [](auto&, auto& p) { p[0].columns.pop_back(); },
                   "Profile.qxp", "PlayerProfile has 3 columns where at least 4"},
        LayoutCase{"TwoTotalsRows", [](auto&, auto& p) { p[0].columns[3].cells.resize(2); },
                   "Profile.qxp", "PlayerProfile, column 4 has 2 rows where at least 3"},
        LayoutCase{"NoPlayerProfile", [](auto&, auto& p) { p[0].name = "playerprofile"; },
                   "Profile.qxp", "no table PlayerProfile"}),
    [](const auto& info) { return info.param.name; });

class UpdateSweepTest : public ProfileUpdateTest, public ::testing::WithParamInterface<bool> {};

// Every file operation failing in turn, with backups on: each game file holds its old or its
// new content, a file that holds its new content has its old one kept as a backup (a copy where
// the disk has no hard links), kept backups are complete, no ".new" stays, and saving again
// completes.
TEST_P(UpdateSweepTest, AFailureAtAnyOperationLeavesWholeFilesAndASecondUpdateCompletes) {
    if (!GetParam()) {
        files.faults().emulateNoHardLinks();
    }
    const auto career = careerTables(130, ones(10), 121, ones(3));
    catalogue.options.makeBackups = true;
    enableCars(2);
    tickSceneries({2});
    for (const char* folder : {"Anna", "Ben"}) {
        profile(folder, career);
    }
    const std::string oldCareer = fixtures::readFile(file("Anna", "Career.qxc"));
    const std::string oldProfile = fixtures::readFile(file("Anna", "Profile.qxp"));
    // An undisturbed update gives the new content that the sweep compares with. Its backups are
    // cleared by prepare.
    update();
    const std::string newCareer = fixtures::readFile(file("Anna", "Career.qxc"));
    const std::string newProfile = fixtures::readFile(file("Anna", "Profile.qxp"));

    // Puts both folders back to their old content before an attempt. Backups must go too, or one
    // left from an earlier attempt would pass for one made by this attempt.
    const auto prepare = [&] {
        for (const char* folder : {"Anna", "Ben"}) {
            for (const std::string& name : names(folder)) {
                files.remove(file(folder, name));
            }
            fixtures::writeFile(file(folder, "Career.qxc"), oldCareer);
            fixtures::writeFile(file(folder, "Profile.qxp"), oldProfile);
        }
    };
    const int operations = fixtures::sweepFailures(
        files, prepare, [&] { update(); },
        [&](int n) {
            for (const char* folder : {"Anna", "Ben"}) {
                const std::string careerNow = fixtures::readFile(file(folder, "Career.qxc"));
                const std::string profileNow = fixtures::readFile(file(folder, "Profile.qxp"));
                EXPECT_TRUE(careerNow == oldCareer || careerNow == newCareer) << n;
                EXPECT_TRUE(profileNow == oldProfile || profileNow == newProfile) << n;
                bool careerKept = false;
                bool profileKept = false;
                for (const std::string& name : names(folder)) {
                    EXPECT_EQ(name.find(".new"), std::string::npos) << n;
                    if (name.ends_with(".bak")) {
                        // The name tells which old content the backup must hold. The stamp follows
                        // the word, so only the start is compared.
                        const bool ofCareer = name.starts_with(fixtures::listed("Career"));
                        EXPECT_EQ(fixtures::readFile(file(folder, name)),
                                  ofCareer ? oldCareer : oldProfile)
                            << n;
                        (ofCareer ? careerKept : profileKept) = true;
                    }
                }
                // Read as a condition: if the file is no longer the old one, a backup of the old
                // one must exist.
                EXPECT_TRUE(careerNow == oldCareer || careerKept) << n << ": " << folder;
                EXPECT_TRUE(profileNow == oldProfile || profileKept) << n << ": " << folder;
            }
            // The failed attempt may have left any mix of old and new files. The result is the
            // same from each, because added rows are dropped and counted anew.
            update();
            for (const char* folder : {"Anna", "Ben"}) {
                EXPECT_EQ(fixtures::readFile(file(folder, "Career.qxc")), newCareer) << n;
                EXPECT_EQ(fixtures::readFile(file(folder, "Profile.qxp")), newProfile) << n;
            }
        });
    // Guards against a sweep that ends early and would pass without having tried much.
    EXPECT_GT(operations, 30) << "every step of the update was reached";
}

INSTANTIATE_TEST_SUITE_P(Disks, UpdateSweepTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "WithHardLinks" : "WithoutHardLinks");
});

// Every character a Windows file name cannot hold becomes "-" in a backup's name.
TEST_F(ProfileUpdateTest, ABackupNameHoldsNoCharacterWindowsRefuses) {
    // Nine refused characters separate ten letters, and each becomes one "-". In the expected
    // value "/" binds before "+", so the stamp is joined to the path ending in Career. No such
    // file exists yet, so no number is added.
    EXPECT_EQ(freeBackupName(files, game.path(), "Career", "a\\b/c:d*e?f\"g<h>i|j"),
              game / "Career" + std::string("a-b-c-d-e-f-g-h-i-j.bak"));
}

} // namespace
} // namespace zelk
