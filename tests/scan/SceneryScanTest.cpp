/*
 * Checks how the scenery scan lists track folders and ticks those whose engine name is registered
 * in the front-end database, then how sceneries with the same engine name are grouped. The scan
 * tests build both sides on disk, with scenery() for the folders and frontEnd() for the database,
 * and must do so before scan() is called. Results are read from the shared catalogue and from the
 * recorded boxes and journal. The grouping tests need no files: they fill a catalogue by hand and
 * compare scenery numbers.
 */
#include "scan/SceneryScan.h"

#include "catalogue/SharedEngineNames.h"
#include "support/GameFolderBuilder.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::ScenerySpec;

class SceneryScanTest : public ::testing::Test {
protected:
    SceneryScanOutcome scan() {
        catalogue.gameRoot = game.path();
        Platform platform = recorders.platform();
        return Scan4Tracks(catalogue, platform);
    }
    void scenery(const std::string& folder, const std::string& engine) {
        fixtures::writeScenery(game.path(), folder, ScenerySpec{engine, "Title " + folder});
    }
    // SceneryDB holding the game's 9 rows, engine names in rows 10 and later.
    void frontEnd(const std::vector<std::string>& registered) {
        // The tests look only at the engine names, so the added rows share one title. The first
        // name given lands in row 10, the first row that can tick a scenery.
        std::vector<ScenerySpec> rows;
        for (const std::string& engine : registered) {
            rows.push_back({engine, "t"});
        }
        fixtures::writeFrontEnd(game.path(), rows);
    }
    std::vector<std::string> folders() const {
        std::vector<std::string> names;
        for (const SceneryEntry& s : catalogue.sceneries) {
            names.push_back(s.folderName);
        }
        return names;
    }
    std::vector<std::string> tickedFolders() const {
        std::vector<std::string> names;
        for (const SceneryEntry& s : catalogue.sceneries) {
            if (s.ticked) {
                names.push_back(s.folderName);
            }
        }
        return names;
    }

    fixtures::TempDir game;
    fixtures::RecordingPlatform recorders;
    Catalogue catalogue;
};

TEST_F(SceneryScanTest, FoldersAreSortedByUnsignedBytes) {
#ifdef _WIN32
    // Windows holds one of "A" and "a".
    const std::vector<std::string> sorted = {"AB", "B1", "a", "b", "\xC3\x84pfel"};
#else
    // Upper case comes before lower case, as A is 65 and a is 97. The last name starts with byte
    // 0xC3, which is 195 unsigned and so follows b at 98; compared as a signed char it would be
    // -61 and come first.
    const std::vector<std::string> sorted = {"A", "AB", "B1", "a", "b", "\xC3\x84pfel"};
#endif
    // The folders are created out of order, so a sorted result has to come from the scan. The
    // expected list also acts as a filter: on Windows it has no A, which would be the same folder
    // as a.
    for (const char* folder : {"B1", "a", "A", "b", "\xC3\x84pfel", "AB"}) {
        if (std::find(sorted.begin(), sorted.end(), folder) != sorted.end()) {
            scenery(folder, folder);
        }
    }
    // Neither a folder without an EditTrack.sci nor a loose file directly in the tracks folder may
    // show up as a scenery.
    fixtures::makeDirectories(game / "QX-EditTracks/NoInfo");
    fixtures::writeFile(game / "QX-EditTracks/file.sci", "");
    frontEnd({});
    EXPECT_EQ(scan(), SceneryScanOutcome::Listed);
    EXPECT_EQ(folders(), sorted);
    // Sceneries are numbered from 1, so number 1 is the first folder in sorted order. Its title
    // proves that the details were sorted together with the folder names.
    EXPECT_EQ(catalogue.scenery(1).title, "Title " + sorted.front());
    EXPECT_TRUE(recorders.dialogs.boxes.empty());
}

TEST_F(SceneryScanTest, RegisteredEngineNamesFromRowTenOnTickIgnoringAToZCase) {
    scenery("One", "Alps");
    scenery("Two", "ALPS");
    scenery("Three", "Dunes");
    scenery("Four", "\xC4lpe"); // letters outside a-z must match exactly
    scenery("Five", "forest");
    // Here alps ticks both One and Two, since several folders may share an engine name, and Forest
    // ticks Five. The bytes 0xE4 and 0xC4 are the same letter in two cases in Latin-1, yet Four
    // stays unticked. Dunes is not registered at all.
    frontEnd({"alps", "\xE4LPE", "Forest"});
    EXPECT_EQ(scan(), SceneryScanOutcome::Listed);
    EXPECT_EQ(tickedFolders(), (std::vector<std::string>{"Five", "One", "Two"}));
}

TEST_F(SceneryScanTest, GameRowsAndOtherTablesAreNotExamined) {
    scenery("Game", "GAME8"); // row 9 of SceneryDB
    scenery("Case", "Alps");
    // Both tables have 12 rows, enough to reach row 10, and hold the name that Case uses. One
    // differs from the real names only in the case of the table, the other only in the case of the
    // column, so a lookup that ignored case would tick Case.
    fixtures::writeFile(
        game / "FrontEnd/QX.ds",
        fixtures::buildGameTable(
            {{"scenerydb",
              {fixtures::textColumn("EngineName", std::vector<std::string>(12, "Alps"))}},
             {"SceneryDB",
              {fixtures::textColumn("engineName", std::vector<std::string>(12, "Alps"))}}}));
    EXPECT_EQ(scan(), SceneryScanOutcome::Listed);
    EXPECT_TRUE(tickedFolders().empty());

    // Now the table and column names are right but only the game's own 9 rows exist. GAME8 stands
    // in the last of them, so an examination starting one row too early would tick Game.
    frontEnd({});
    catalogue.sceneries.clear();
    EXPECT_EQ(scan(), SceneryScanOutcome::Listed);
    EXPECT_TRUE(tickedFolders().empty());
}

TEST_F(SceneryScanTest, AnEmptyEngineNameMatchesAnEmptyOrNonTextCell) {
    fixtures::writeFile(game / "QX-EditTracks/Broken/EditTrack.sci", "NOTMAGIC");
    scenery("Named", "Alps");
    // Nine text cells fill the game's rows, which puts the integer into row 10. It counts as an
    // empty name and so matches Broken, whose file is rejected for its magic and leaves the engine
    // name empty.
    std::vector<fixtures::CellSpec> cells(9, fixtures::CellSpec::text("GAME"));
    cells.push_back(fixtures::CellSpec::integer(5));
    fixtures::writeFile(game / "FrontEnd/QX.ds",
                        fixtures::buildGameTable({{"SceneryDB", {{"EngineName", cells}}}}));
    EXPECT_EQ(scan(), SceneryScanOutcome::Listed);
    EXPECT_EQ(tickedFolders(), std::vector<std::string>{"Broken"});
}

TEST_F(SceneryScanTest, MissingTracksFolderLoadsNothingAndShowsNoBox) {
    // With the front end in place, the outcome can only come from the missing tracks folder.
    frontEnd({});
    EXPECT_EQ(scan(), SceneryScanOutcome::NoTracksFolder);
    EXPECT_EQ(catalogue.sceneryCount(), 0);
    EXPECT_EQ(recorders.journal.events, std::vector<std::string>{"progress closed"});
}

TEST_F(SceneryScanTest, MissingFrontEndKeepsTheSceneriesUntickedAndSaysSo) {
    scenery("One", "Alps");
    EXPECT_EQ(scan(), SceneryScanOutcome::NoFrontEndFolder);
    EXPECT_EQ(catalogue.sceneryCount(), 1);
    EXPECT_TRUE(tickedFolders().empty());
    ASSERT_EQ(recorders.dialogs.boxes.size(), 1u);
    EXPECT_EQ(recorders.dialogs.boxes[0],
              (fixtures::ShownBox{"ZELK Data-base folder \"FrontEnd\" could not be found. "
                                  "Possible cause:\n\r  - Track Manager started not from ZELK "
                                  "folder",
                                  "ZELK Track Manager Error", MessageIcon::None}));
    // The progress window has to be gone before the box appears, so its closing must be the first
    // event.
    EXPECT_EQ(recorders.journal.events.front(), "progress closed");
}

TEST_F(SceneryScanTest, UnreadableFilesAreReportedAndTheScanGoesOn) {
    scenery("Alps", "Alps");
    const std::string whole = fixtures::trackInfoFile(ScenerySpec{"Cut", "Cut short"});
    // Only the first 40 bytes are kept, so loading this scenery fails part way. The folder must
    // still be listed.
    fixtures::writeFile(game / "QX-EditTracks/Cut/EditTrack.sci", whole.substr(0, 40));
    const std::string database = fixtures::frontEndDatabase({{"Alps", "t"}});
    fixtures::writeFile(game / "FrontEnd/QX.ds", database.substr(0, database.size() / 2));
    EXPECT_EQ(scan(), SceneryScanOutcome::Listed);
    EXPECT_EQ(folders(), (std::vector<std::string>{"Alps", "Cut"}));
    EXPECT_EQ(tickedFolders(), std::vector<std::string>{"Alps"}); // read before the cut
    // The checks below index both boxes, so the test stops here if one is missing. Their order
    // follows the scan: scenery files first, then the database.
    ASSERT_EQ(recorders.dialogs.boxes.size(), 2u);
    EXPECT_NE(recorders.dialogs.boxes[0].text.find("/Cut/EditTrack.sci"), std::string::npos);
    EXPECT_NE(recorders.dialogs.boxes[1].text.find("QX.ds"), std::string::npos);
    for (const fixtures::ShownBox& box : recorders.dialogs.boxes) {
        EXPECT_EQ(box.caption, "ZELK Manager");
        EXPECT_EQ(box.icon, MessageIcon::Error);
    }
}

struct SharedNameCase {
    // Becomes the last part of the test name, so GoogleTest needs it to be unique and made of
    // letters, digits and underscores.
    const char* name;
    std::vector<SceneryEntry> sceneries;
    // Scenery numbers counted from 1, in list order within each group.
    std::vector<std::vector<int>> groups;
};

class SharedEngineNamesTest : public ::testing::TestWithParam<SharedNameCase> {};

// The game folds a-z only, as the scan does; sceneries without a readable name stay out.
TEST_P(SharedEngineNamesTest, GroupsTheSceneriesTheGameCannotTellApart) {
    Catalogue catalogue;
    catalogue.sceneries = GetParam().sceneries;
    std::vector<std::vector<int>> groups;
    for (const EngineNameGroup& group : sharedEngineNames(catalogue)) {
        groups.push_back(group.sceneries);
    }
    EXPECT_EQ(groups, GetParam().groups);
    // The message must be empty exactly when there are no groups, so a caller can use it alone to
    // decide whether there is something to show.
    EXPECT_EQ(sharedEngineNamesMessage(catalogue).empty(), groups.empty());
}

// Builds an entry as a scan could leave it. A non-empty readError marks the file as not fully
// read, which keeps the scenery out of the groups even when it has an engine name.
SceneryEntry named(const std::string& engine, const std::string& readError = {}) {
    SceneryEntry scenery;
    scenery.folderName = "F" + engine;
    scenery.engineName = engine;
    scenery.readError = readError;
    return scenery;
}

// Groups follow their first member, not the alphabet: b, a, B, A, b gives 1, 3, 5 for b and then
// 2, 4 for a. In the last case the two empty names do not pair up, and the unread a leaves the
// other a alone, which is not a group.
INSTANTIATE_TEST_SUITE_P(
    Sceneries, SharedEngineNamesTest,
    ::testing::Values(
        SharedNameCase{"AllDifferent", {named("alps"), named("dunes")}, {}},
        SharedNameCase{"CaseOfAToZ", {named("alps"), named("x"), named("ALPS")}, {{1, 3}}},
        SharedNameCase{"OtherLettersKeepTheirCase", {named("\xe4lps"), named("\xc4lps")}, {}},
        SharedNameCase{"TwoGroupsInOrder",
                       {named("b"), named("a"), named("B"), named("A"), named("b")},
                       {{1, 3, 5}, {2, 4}}},
        SharedNameCase{"EmptyAndUnreadNamesLeftOut",
                       {named(""), named(""), named("a", "too short"), named("a")},
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelk
