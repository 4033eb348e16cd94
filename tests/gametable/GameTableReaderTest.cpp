/*
 * Reads built game tables and checks every cell, the size of a column definition and the errors
 * for damaged files. Most tests go through walk(), which runs walkGameTable over a file and
 * records each cell with its table, column and row. One test calls the reader directly, in the
 * order the format asks for: file header, table header, column definition, cell. The expected
 * values come from the shared samples, which are picked by their position in the list.
 */
#include "gametable/GameTableReader.h"

#include "GameTableSamples.h"
#include "gametable/GameTableWalk.h"
#include "platform/FileSystem.h"
#include "platform/IoError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::CellSpec;
using fixtures::ColumnSpec;
using fixtures::TableSpec;

// Holds its own copies of the names and the text, so the list can be compared after the walk has
// ended. Rows count from 1.
struct SeenCell {
    std::string table, column;
    int row;
    int type, lowWord;
    std::string text;
    bool operator==(const SeenCell&) const = default;
};

class GameTableReaderTest : public ::testing::Test {
protected:
    // Writes to the same file name each time, so an earlier path must be walked before the next
    // call.
    std::string write(const std::vector<TableSpec>& tables) {
        const std::string path = dir / "file.bin";
        fixtures::writeFile(path, fixtures::buildGameTable(tables));
        return path;
    }

    // The default of -1 matches no size, so the walk runs to the end. A cell is recorded before
    // the comparison, so the one that stops the walk is included.
    std::vector<SeenCell> walk(const std::string& path, int stopAfter = -1) {
        std::vector<SeenCell> seen;
        GameTableReader reader(files, path);
        walkGameTable(reader, [&](const CellPosition& at, const Cell& cell) {
            seen.push_back({at.table, at.column, at.row, cell.type, cell.lowWord, cell.text});
            return static_cast<int>(seen.size()) == stopAfter ? WalkStep::Stop : WalkStep::Continue;
        });
        return seen;
    }

    fixtures::TempDir dir;
    FileSystem files;
};

TEST_F(GameTableReaderTest, WalkGivesEveryCellWithItsTableColumnAndRow) {
    const auto samples = fixtures::gameTableSamples();
    // For texts the low word is the length, 3 for the one with a zero byte inside. The value
    // 0xDEADBEEF gives 0xBEEF, and -2.5 is stored as 0xC0200000, whose low word is 0. The middle
    // table has a column without cells and so leaves no entry.
    const std::vector<SeenCell> expected = {
        {"First", "Listed", 1, 1, 7, ""},      {"First", "Listed", 2, 16, 1, "x"},
        {"First", "NoList", 1, 9, 0xBEEF, ""}, {"First", "Described", 1, 2, 0, ""},
        {"First", "", 1, 16, 0, ""},           {"First", "", 2, 16, 3, std::string("a\0b", 3)},
        {"Last", "T", 1, 16, 4, "tail"},       {"Last", "T", 2, 16, 0, ""},
    };
    EXPECT_EQ(walk(write(samples[2].tables)), expected);
}

TEST_F(GameTableReaderTest, TextsAndColumnCountsBeyondTheOldBuffersAreReadWhole) {
    const auto samples = fixtures::gameTableSamples();
    const auto longText = walk(write(samples[3].tables));
    ASSERT_EQ(longText.size(), 2u);
    EXPECT_EQ(longText[0].text, std::string(5000, 'z'));
    EXPECT_EQ(longText[1].text, "after");

    const auto wide = walk(write(samples[4].tables));
    // 600 columns with one cell each and the two cells of the table after them, which shows that
    // the reader is still in step.
    ASSERT_EQ(wide.size(), 602u);
    EXPECT_EQ(wide[599].column, "c599");
    EXPECT_EQ(wide[599].lowWord, 599);
    EXPECT_EQ(wide[601].table, "Next");
}

TEST_F(GameTableReaderTest, ColumnDefinitionWithNameListHasTheDocumentedSize) {
    // Kind other than 'N' with entries of 4, 0 and 2 bytes: 41 bytes before the name record,
    // then the 16-byte name record with a 1-byte name, 13 + 8 + 8 + 8 bytes of records.
    ColumnSpec column{"a", {CellSpec::integer(1)}, false, {"abcd", "", "xy"}};
    GameTableReader reader(files, write({{"T", {column}}}));
    reader.ReadFileHeader();
    EXPECT_EQ(reader.ReadTableHeader().columnCount, 1);
    const ColumnDefinition definition = reader.ReadColumnDefinition();
    EXPECT_EQ(definition.cellCount, 1);
    EXPECT_EQ(definition.name, "a");
    // The parts add up to 96 bytes. Reading the right cell next shows that the reader stopped
    // exactly at the end of the definition.
    EXPECT_EQ(reader.lastPiece().size(), 41u + 16 + 2 + 13 + 3 * 8);
    EXPECT_EQ(reader.ReadCell().lowWord, 1);
}

TEST_F(GameTableReaderTest, CallerCanStopAfterAnyCell) {
    const auto samples = fixtures::gameTableSamples();
    const std::string path = write(samples[2].tables);
    const auto all = walk(path);
    for (int stop = 1; stop <= static_cast<int>(all.size()); ++stop) {
        const auto part = walk(path, stop);
        // Exactly this many cells means that none was delivered after the stop.
        ASSERT_EQ(part.size(), static_cast<std::size_t>(stop));
        EXPECT_EQ(part.back(), all[static_cast<std::size_t>(stop - 1)]);
    }
}

TEST_F(GameTableReaderTest, EveryTruncationIsAnIoErrorNamingTheFile) {
    const auto samples = fixtures::gameTableSamples();
    const std::string whole = fixtures::buildGameTable(samples[2].tables);
    const std::string path = dir / "cut.bin";
    // Every length from 0 to one byte short of the whole is tried, so the cut falls once at each
    // position inside every piece.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        fixtures::writeFile(path, whole.substr(0, size));
        try {
            walk(path);
            // ADD_FAILURE records the failure and goes on, so one run lists all lengths that were
            // accepted.
            ADD_FAILURE() << "no failure for " << size << " bytes";
        } catch (const IoError& error) {
            EXPECT_NE(std::string(error.what()).find("end of file"), std::string::npos);
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
        }
    }
}

TEST_F(GameTableReaderTest, MissingFileIsAnIoError) {
    // The constructor alone must throw, before anything is read.
    EXPECT_THROW(GameTableReader(files, dir / "absent.bin"), IoError);
}

} // namespace
} // namespace zelk
