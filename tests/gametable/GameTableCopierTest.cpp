/*
 * Copies game tables from a reader to an output file and compares the bytes with those of a table
 * builder. The copier is driven in file order: file header, then for each table its header, and
 * for each column its definition followed by its cells. The counts returned by one step tell how
 * many of the next are due. Cells can be copied, skipped or written new, and the tests cover a
 * plain copy, a copy cell by cell and a changed table.
 */
#include "gametable/GameTableCopier.h"

#include "GameTableSamples.h"
#include "platform/FileSystem.h"
#include "platform/IoError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::CellSpec;
using fixtures::ColumnSpec;
using fixtures::integerColumn;
using fixtures::TableSpec;
using fixtures::textColumn;

class GameTableCopierTest : public ::testing::TestWithParam<fixtures::NamedSample> {
protected:
    fixtures::TempDir dir;
    FileSystem files;
};

TEST_P(GameTableCopierTest, UnchangedCopyIsByteIdentical) {
    const std::string original = fixtures::buildGameTable(GetParam().tables);
    // The copy must end after the last table, so the extra bytes of the input may not reach the
    // output.
    fixtures::writeFile(dir / "in.bin", original + "trailing bytes are not part of the file");
    GameTableReader reader(files, dir / "in.bin");
    OutputFile output = files.createNew(dir / "out.bin");
    copyGameTable(reader, output);
    output.close();
    EXPECT_EQ(fixtures::readFile(dir / "out.bin"), original);
}

// Drives the copier by hand instead of through copyGameTable. SkipCell reads a cell and returns it
// without output, and WriteCell must turn that value back into the same bytes, whatever the cell
// type.
TEST_P(GameTableCopierTest, CellsWrittenBackAsReadAreByteIdentical) {
    const std::string original = fixtures::buildGameTable(GetParam().tables);
    fixtures::writeFile(dir / "in.bin", original);
    GameTableReader reader(files, dir / "in.bin");
    OutputFile output = files.createNew(dir / "out.bin");
    GameTableCopier copier(reader, output);
    const int tables = copier.CopyFileHeader();
    for (int t = 1; t <= tables; ++t) {
        const int columns = copier.CopyTableHeader().columnCount;
        for (int c = 1; c <= columns; ++c) {
            const int cells = copier.CopyColumnDefinition().cellCount;
            for (int r = 1; r <= cells; ++r) {
                // One cell is read and one written in each pass, so the cell count copied with the
                // definition stays true.
                copier.WriteCell(copier.SkipCell());
            }
        }
    }
    output.close();
    EXPECT_EQ(fixtures::readFile(dir / "out.bin"), original);
}

INSTANTIATE_TEST_SUITE_P(Samples, GameTableCopierTest,
                         ::testing::ValuesIn(fixtures::gameTableSamples()),
                         [](const auto& info) { return info.param.name; });

class GameTableRewriteTest : public ::testing::Test {
protected:
    fixtures::TempDir dir;
    FileSystem files;
};

TEST_F(GameTableRewriteTest, NewCountsSkippedCellsAndWrittenCellsGiveTheExpectedBytes) {
    // Keep the first row of each column of "Cars", drop the rest and append new cells; copy
    // the other tables untouched.
    ColumnSpec described{"Speed", {CellSpec::floating(1.5), CellSpec::floating(2.5)}};
    described.infoText = "km/h";
    const std::vector<TableSpec> input = {
        {"Head", {textColumn("Note", {"keep me", ""})}},
        {"Cars", {integerColumn("Id", {1, 2, 3}), textColumn("Name", {"A", "B", "C"}), described}},
        {"Tail", {integerColumn("X", {9})}},
    };
    ColumnSpec expectedDescribed{"Speed", {CellSpec::floating(1.5), CellSpec::floating(3.75)}};
    expectedDescribed.infoText = "km/h";
    const std::vector<TableSpec> expected = {
        {"Head", {textColumn("Note", {"keep me", ""})}},
        {"Cars",
         {integerColumn("Id", {1, 70000}), textColumn("Name", {"A", "", "New"}),
          expectedDescribed}},
        {"Tail", {integerColumn("X", {9})}},
    };
    fixtures::writeFile(dir / "in.bin", fixtures::buildGameTable(input));

    GameTableReader reader(files, dir / "in.bin");
    OutputFile output = files.createNew(dir / "out.bin");
    GameTableCopier copier(reader, output);
    ASSERT_EQ(copier.CopyFileHeader(), 3);
    for (int t = 1; t <= 3; ++t) {
        const TableHeader table = copier.CopyTableHeader();
        for (int c = 1; c <= table.columnCount; ++c) {
            // The cells of the other tables still have to be copied one by one, or the next header
            // would be read from the middle of a column.
            if (table.name != "Cars") {
                const int cells = copier.CopyColumnDefinition().cellCount;
                for (int r = 1; r <= cells; ++r) {
                    copier.CopyCell();
                }
                continue;
            }
            // One kept cell plus the appended ones: 1 + 1 for Id, 1 + 2 for Name and 1 + 1 for
            // Speed. The cells output below must add up to these numbers, since the definition
            // goes out before them.
            const std::uint16_t newCounts[] = {2, 3, 2};
            const ColumnDefinition column = copier.CopyColumnDefinition(newCounts[c - 1]);
            // The returned definition keeps the input's count, 3, 3 and 2, not the new one. The
            // loop below depends on that to skip the remaining old cells.
            EXPECT_EQ(column.cellCount, 3 - (c == 3 ? 1 : 0));
            copier.CopyCell();
            // Starts at 2 because the first cell was just copied. All old cells must be consumed
            // before the next definition can be read.
            for (int r = 2; r <= column.cellCount; ++r) {
                copier.SkipCell();
            }
            if (column.name == "Id") {
                // 70000 does not fit into 16 bits, so a value cut down to a word would show.
                copier.WriteIntegerCell(70000);
            } else if (column.name == "Name") {
                copier.WriteTextCell("");
                copier.WriteTextCell("New");
            } else {
                copier.WriteFloatCell(3.75);
            }
        }
    }
    output.close();
    EXPECT_EQ(fixtures::readFile(dir / "out.bin"), fixtures::buildGameTable(expected));
}

// 65535 is the largest length that fits into 16 bits; one byte more must throw. The input is a
// file without tables, because only the writing side is used.
TEST_F(GameTableRewriteTest, TextTooLongForACellIsRefused) {
    OutputFile output = files.createNew(dir / "out.bin");
    fixtures::writeFile(dir / "in.bin", fixtures::buildGameTable({}));
    GameTableReader reader(files, dir / "in.bin");
    GameTableCopier copier(reader, output);
    EXPECT_NO_THROW(copier.WriteTextCell(std::string(65535, 'a')));
    EXPECT_THROW(copier.WriteTextCell(std::string(65536, 'a')), IoError);
}

} // namespace
} // namespace zelk
