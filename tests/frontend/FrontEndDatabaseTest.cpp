/*
 * Rebuilds the front end's database from a backup in a temporary folder and compares what is read
 * back with what the ticked sceneries should give. A test fills the catalogue, sets the ticks and
 * then calls rebuild with the backup's bytes. The expected numbers rest on nine game rows in
 * SceneryDB and 120 in TracksDB, behind which the add-ons go, and on row 1008 of Texte, which gets
 * a notice with their count. The layout tests spoil a small backup in one way each and expect an
 * IoError that names the table.
 */
#include "frontend/FrontEndDatabase.h"

#include "gametable/JalvoUtils.h"
#include "platform/FileSystem.h"
#include "platform/IoError.h"
#include "support/GameFolderBuilder.h"
#include "support/GameTableDump.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::CellSpec;
using fixtures::ColumnSpec;
using fixtures::TableSpec;
using fixtures::valueOf;

// Makes one track for each length; an empty list gives a scenery without tracks. The fixed numbers
// come back in the column checks below, such as 800 in column 8 of TracksDB. ticked is left alone,
// so a test sets it itself.
SceneryEntry sceneryWithTracks(const std::string& folder, const std::vector<double>& lengths) {
    SceneryEntry scenery;
    scenery.folderName = folder;
    scenery.engineName = "engine_" + folder;
    scenery.title = "Title " + folder;
    scenery.column4Value = 7;
    for (std::size_t t = 0; t < lengths.size(); ++t) {
        TrackEntry& track = scenery.tracks.emplace_back();
        track.name = folder + " track " + std::to_string(t + 1);
        track.stage = 1;
        track.column6Value = 6;
        track.column7Value = 7;
        track.column8Value = 800;
        track.lengthKm = lengths[t];
        track.checkpoint = 2;
        track.pavement = 11;
        track.terrain = 4;
        track.offRoad = 1;
    }
    return scenery;
}

class FrontEndDatabaseTest : public ::testing::Test {
protected:
    // Returns the tables of the new QX.ds and leaves its raw bytes in written. The catalogue and
    // its ticks must be set before the call. An IoError from the rebuild passes through to the
    // test.
    std::vector<fixtures::TableDump> rebuild(const std::string& backupBytes) {
        fixtures::writeFile(dir / "QX.orig", backupBytes);
        // The notice test rebuilds twice in the same folder, so the QX.ds of the earlier run goes
        // before a new one is created.
        if (files.exists(dir / "QX.ds")) {
            files.remove(dir / "QX.ds");
        }
        {
            // The block ends the lives of the reader and the output before the file is read back.
            GameTableReader backup(files, dir / "QX.orig");
            OutputFile output = files.createNew(dir / "QX.ds");
            rebuildFrontEndDatabase(backup, output, catalogue);
            output.close();
        }
        written = fixtures::readFile(dir / "QX.ds");
        return fixtures::dumpGameTable(dir / "QX.ds");
    }

    fixtures::TempDir dir;
    FileSystem files;
    Catalogue catalogue;
    std::string written;
};

// Here from is a row counted from 1: 10 starts at cells[9], the first row after the nine game
// sceneries. A from past the last row gives an empty list.
std::vector<std::string> texts(const fixtures::ColumnDump& column, std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t r = from - 1; r < column.cells.size(); ++r) {
        out.push_back(column.cells[r].text);
    }
    return out;
}

std::vector<std::uint32_t> values(const fixtures::ColumnDump& column, std::size_t from) {
    std::vector<std::uint32_t> out;
    for (std::size_t r = from - 1; r < column.cells.size(); ++r) {
        out.push_back(valueOf(column.cells[r]));
    }
    return out;
}

// The catalogue holds a scenery, but an unticked one, which must leave no trace. Comparing raw
// bytes also covers what a comparison of cells could miss.
TEST_F(FrontEndDatabaseTest, NothingTickedOnTheGamesOwnDatabaseGivesTheSameBytes) {
    catalogue.sceneries = {sceneryWithTracks("a", {1.0})};
    const std::string game = fixtures::frontEndDatabase({});
    rebuild(game);
    EXPECT_EQ(written, game);
}

// Sceneries 1..4, 2 and 4 ticked with 3 and 2 tracks, over a backup that already carries two
// add-on sceneries from an earlier registration.
TEST_F(FrontEndDatabaseTest, TickedSceneriesAreAppendedAfterTheGamesRows) {
    catalogue.sceneries = {sceneryWithTracks("s1", {1.0}), sceneryWithTracks("s2", {2.5, 3.5, 0.0}),
                           sceneryWithTracks("s3", {4.0}), sceneryWithTracks("s4", {12.25, 7.5})};
    catalogue.scenery(2).ticked = catalogue.scenery(4).ticked = true;
    const std::string backup =
        fixtures::frontEndDatabase({{"old1", "Old 1", {{"x"}, {"y"}}}, {"old2", "Old 2", {{"z"}}}});
    const auto tables = rebuild(backup);
    const auto original = fixtures::dumpGameTable(dir / "QX.orig");

    const auto& sceneries = fixtures::tableNamed(tables, "SceneryDB");
    const auto& gameSceneries = fixtures::tableNamed(original, "SceneryDB");
    for (int j = 1; j <= 9; ++j) {
        // Nine game rows and the two ticked sceneries; 13 would mean that old1 and old2 had been
        // kept.
        ASSERT_EQ(sceneries.column(j).cells.size(), 11u);
        for (std::size_t r = 0; r < 9; ++r) {
            EXPECT_EQ(sceneries.column(j).cells[r].text, gameSceneries.column(j).cells[r].text);
            EXPECT_EQ(sceneries.column(j).cells[r].value, gameSceneries.column(j).cells[r].value);
        }
    }
    EXPECT_EQ(values(sceneries.column(1), 10), (std::vector<std::uint32_t>{9, 10}));
    EXPECT_EQ(texts(sceneries.column(2), 10), (std::vector<std::string>{"engine_s2", "engine_s4"}));
    // The number in these names is the place in the whole catalogue less one, not the place among
    // the ticked: s2 gives _001 and s4 gives _003, because s1 and s3 count too.
    EXPECT_EQ(texts(sceneries.column(3), 10), (std::vector<std::string>{"_001bg", "_003bg"}));
    EXPECT_EQ(values(sceneries.column(4), 10), (std::vector<std::uint32_t>{7, 7}));
    EXPECT_EQ(texts(sceneries.column(5), 10), (std::vector<std::string>{"Title s2", "Title s4"}));
    EXPECT_EQ(texts(sceneries.column(6), 10), (std::vector<std::string>{"_001ol", "_003ol"}));
    EXPECT_EQ(texts(sceneries.column(7), 10), (std::vector<std::string>{"_001fl", "_003fl"}));
    // The identifier of the scenery's last track: the game's end at 119, three tracks for s2 give
    // 122, two more for s4 give 124.
    EXPECT_EQ(values(sceneries.column(8), 10), (std::vector<std::uint32_t>{122, 124}));
    EXPECT_EQ(texts(sceneries.column(9), 10), (std::vector<std::string>{"_001ld", "_003ld"}));

    const auto& tracks = fixtures::tableNamed(tables, "TracksDB");
    for (int j = 1; j <= 23; ++j) {
        ASSERT_EQ(tracks.column(j).cells.size(), 125u) << j;
    }
    EXPECT_EQ(values(tracks.column(1), 121), (std::vector<std::uint32_t>{120, 121, 122, 123, 124}));
    EXPECT_EQ(values(tracks.column(2), 121), (std::vector<std::uint32_t>{9, 9, 9, 10, 10}));
    // Counts the tracks within their scenery from 0, so it starts again at the first track of s4.
    EXPECT_EQ(values(tracks.column(3), 121), (std::vector<std::uint32_t>{0, 1, 2, 0, 1}));
    EXPECT_EQ(texts(tracks.column(4), 121).front(), "s2 track 1");
    EXPECT_EQ(values(tracks.column(5), 121).front(), 1u);
    EXPECT_EQ(values(tracks.column(6), 121).front(), 6u);
    EXPECT_EQ(values(tracks.column(7), 121).front(), 7u);
    EXPECT_EQ(values(tracks.column(8), 121).front(), 800u);
    EXPECT_EQ(values(tracks.column(9), 121), (std::vector<std::uint32_t>{119, 120, 121, 122, 123}));
    const auto& lengths = tracks.column(10).cells;
    EXPECT_EQ(lengths[120].type, 2);
    EXPECT_EQ(DecodeSingle(std::string(lengths[120].value.begin(), lengths[120].value.end())), 2.5);
    EXPECT_EQ(lengths[122].value, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    // The length as a whole number, with halves going to the even neighbour: 2.5 gives 2, 3.5
    // gives 4 and 7.5 gives 8. Rounding halves up would make the first one 3.
    EXPECT_EQ(values(tracks.column(11), 121), (std::vector<std::uint32_t>{2, 4, 0, 12, 8}));
    EXPECT_EQ(values(tracks.column(12), 121).front(), 2u);
    EXPECT_EQ(texts(tracks.column(13), 121),
              (std::vector<std::string>{"_001tk1", "_001tk2", "_001tk3", "_003tk1", "_003tk2"}));
    EXPECT_EQ(values(tracks.column(14), 121).front(), 11u);
    EXPECT_EQ(values(tracks.column(15), 121).front(), 4u);
    EXPECT_EQ(values(tracks.column(16), 121).front(), 1u);
    EXPECT_EQ(values(tracks.column(17), 121).front(), 0u);
    const char* const recordTexts[] = {"--:--.--", "---", "---", "--", "--", "----"};
    for (int j = 18; j <= 23; ++j) {
        EXPECT_EQ(texts(tracks.column(j), 125), std::vector<std::string>{recordTexts[j - 18]});
        EXPECT_TRUE(tracks.column(j).cells.back().isText());
    }

    const auto& texte = fixtures::tableNamed(tables, "Texte");
    // Row 1008 is cells[1007]. The notice counts the ticked sceneries, not the four in the
    // catalogue, and the same English sentence follows the German text too.
    EXPECT_EQ(texte.column(2).cells[1007].text,
              "Welcome to ZELK.\r\n2 additionally installed sceneries found.");
    EXPECT_EQ(texte.column(3).cells[1007].text,
              "Willkommen bei ZELK.\r\n2 additionally installed sceneries found.");
    EXPECT_EQ(texte.column(2).cells[1006].text, "Text 1007");
    EXPECT_EQ(fixtures::tableNamed(tables, "Options").column(1).cells.size(), 2u);
}

// The identifiers need more than one byte here: cut to eight bits, 259 would read as 3. A scenery
// without tracks repeats the last identifier so far, so column 8 holds the game's 119 for the
// first and 119 + 140 = 259 for the second.
TEST_F(FrontEndDatabaseTest, RowCountsAndIdentifiersPast255AreWrittenInFull) {
    catalogue.sceneries = {sceneryWithTracks("empty", {}),
                           sceneryWithTracks("big", std::vector<double>(140, 1.0))};
    catalogue.scenery(1).ticked = catalogue.scenery(2).ticked = true;
    const auto tables = rebuild(fixtures::frontEndDatabase({}));
    const auto& sceneries = fixtures::tableNamed(tables, "SceneryDB");
    EXPECT_EQ(values(sceneries.column(8), 10), (std::vector<std::uint32_t>{119, 259}));
    const auto& tracks = fixtures::tableNamed(tables, "TracksDB");
    ASSERT_EQ(tracks.column(1).cells.size(), 260u);
    EXPECT_EQ(valueOf(tracks.column(1).cells.back()), 259u);
    EXPECT_EQ(valueOf(tracks.column(2).cells.back()), 10u);
    EXPECT_EQ(valueOf(tracks.column(9).cells.back()), 258u);
    EXPECT_EQ(tracks.column(13).cells.back().text, "_001tk140");
}

// A database whose SceneryDB and TracksDB have the rewritten layout, and a Texte table.
std::vector<TableSpec> minimalDatabase(std::vector<ColumnSpec> texte) {
    TableSpec sceneries{"SceneryDB"};
    // Column 2 has to be called EngineName, as the EngineNameRenamed case shows, while made-up
    // names such as C1 are accepted in the notice test. Nine rows are the fewest allowed, so
    // taking one cell away already spoils the table.
    for (int j = 1; j <= 9; ++j) {
        sceneries.columns.push_back(
            j == 2
                ? fixtures::textColumn("EngineName", std::vector<std::string>(9, "g"))
                : fixtures::integerColumn("C" + std::to_string(j), std::vector<std::uint32_t>(9)));
    }
    TableSpec tracks{"TracksDB"};
    for (int j = 1; j <= 23; ++j) {
        tracks.columns.push_back(
            fixtures::integerColumn("T" + std::to_string(j), std::vector<std::uint32_t>(120)));
    }
    return {sceneries, tracks, {"Texte", std::move(texte)}};
}

// One row follows the replaced one, so a test can see that a longer text in row 1008 leaves its
// neighbour intact.
ColumnSpec texteColumn(const std::string& name, CellSpec row1008) {
    ColumnSpec column = fixtures::textColumn(name, std::vector<std::string>(1009, "t"));
    column.cells[1007] = std::move(row1008);
    return column;
}

TEST_F(FrontEndDatabaseTest, TheNoticeExtendsOnlyNonEmptyTextsOfLaterColumnsThatStillFit) {
    const std::string suffix = "\r\n1 additionally installed sceneries found.";
    // The suffix has 43 bytes, so this text has 4053 and would reach 4096. The Fits column starts
    // one byte shorter, reaches 4095 and is extended.
    const std::string nearLimit(4096 - suffix.size(), 'n'); // one byte too long with the suffix
    const auto texte = minimalDatabase({
        texteColumn("First", CellSpec::text("first column")),
        texteColumn("Text", CellSpec::text("hello", 7, 9)),
        texteColumn("Empty", CellSpec::text("")),
        texteColumn("Number", CellSpec::integer(5)),
        texteColumn("Long", CellSpec::text(nearLimit)),
        texteColumn("Fits", CellSpec::text(nearLimit.substr(1))),
    });
    const std::string backup = fixtures::buildGameTable(texte);

    catalogue.sceneries = {sceneryWithTracks("a", {1.0})};
    rebuild(backup);
    EXPECT_EQ(written, backup) << "nothing ticked: Texte unchanged";

    catalogue.scenery(1).ticked = true;
    const auto tables = rebuild(backup);
    const auto& table = fixtures::tableNamed(tables, "Texte");
    const auto row = [&](int j) { return table.column(j).cells[1007]; };
    EXPECT_EQ(row(1).text, "first column");
    EXPECT_EQ(row(2).text, "hello" + suffix);
    EXPECT_EQ(row(2).value[2], 7) << "header bytes beyond the length are kept";
    EXPECT_EQ(row(2).value[3], 9);
    EXPECT_EQ(row(3).lowWord, 0);
    EXPECT_EQ(row(4).type, 1);
    EXPECT_EQ(valueOf(row(4)), 5u);
    EXPECT_EQ(row(5).text, nearLimit);
    EXPECT_EQ(row(6).text, nearLimit.substr(1) + suffix);
    EXPECT_EQ(table.column(2).cells[1008].text, "t");
}

// One way to spoil the small database, and the table the error must name. Since spoil is a plain
// function pointer, the lambdas given for it cannot capture anything.
struct LayoutCase {
    const char* name;
    void (*spoil)(std::vector<TableSpec>&);
    const char* table;
};

class FrontEndLayoutTest : public FrontEndDatabaseTest,
                           public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FrontEndLayoutTest, ABackupWithoutTheRewrittenLayoutIsRefused) {
    auto tables = minimalDatabase({});
    GetParam().spoil(tables);
    catalogue.sceneries = {sceneryWithTracks("a", {1.0})};
    catalogue.scenery(1).ticked = true;
    try {
        rebuild(fixtures::buildGameTable(tables));
        // Reached only when the rebuild threw nothing. An exception of another type than IoError
        // is not caught below and fails the test as well.
        FAIL() << "accepted";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find(std::string("table ") + GetParam().table),
                  std::string::npos)
            << error.what();
    }
}

// In the lambdas t[0] is SceneryDB and t[1] is TracksDB, the order in which minimalDatabase
// returns them. TooFewGameSceneries shortens only the ninth column, so a check of the first
// column's length alone would miss it. TracksMissing changes nothing but the case of the name, so
// table names must match exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrontEndLayoutTest,
    ::testing::Values(
        LayoutCase{"SceneryColumnMissing", [](auto& t) { t[0].columns.pop_back(); }, "SceneryDB"},
        LayoutCase{"TrackColumnAdded",
                   [](auto& t) { t[1].columns.push_back(fixtures::integerColumn("X", {})); },
                   "TracksDB"},
        LayoutCase{"EngineNameRenamed", [](auto& t) { t[0].columns[1].name = "Engine"; },
                   "SceneryDB"},
        LayoutCase{"ColumnWithNameList",
                   [](auto& t) {
                       t[1].columns[4].kindN = false;
                       t[1].columns[4].nameList = {"a"};
                   },
                   "TracksDB"},
        LayoutCase{"TooFewGameSceneries", [](auto& t) { t[0].columns[8].cells.pop_back(); },
                   "SceneryDB"},
        LayoutCase{"TooFewGameTracks", [](auto& t) { t[1].columns[0].cells.pop_back(); },
                   "TracksDB"},
        LayoutCase{"TracksMissing", [](auto& t) { t[1].name = "tracksdb"; }, "TracksDB"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace zelk
