/*
 * Walks a game table front to back through one reader. The counts in each header and definition
 * drive the nested loops, so a column's cells must all be consumed before the next definition is
 * read.
 */
#include "gametable/GameTableWalk.h"

namespace zelk {
namespace {

void skipCells(GameTableReader& reader, int count) {
    while (count > 0) {
        // This may pass fewer cells than asked, even none, so the read below guarantees progress.
        // With 5 cells and a text third: 2 passed, 1 read, 2 passed.
        count -= reader.SkipNonTextCells(count);
        if (count > 0) { // a text, or a cell across two blocks
            reader.ReadCell();
            --count;
        }
    }
}

} // namespace

void walkGameTable(GameTableReader& reader,
                   const std::function<WalkStep(const CellPosition&, const Cell&)>& visit,
                   const ColumnWanted& wanted) {
    const int tableCount = reader.ReadFileHeader();
    for (int t = 1; t <= tableCount; ++t) {
        const TableHeader table = reader.ReadTableHeader();
        for (int c = 1; c <= table.columnCount; ++c) {
            const ColumnDefinition column = reader.ReadColumnDefinition();
            if (wanted && !wanted(table.name, column.name)) {
                skipCells(reader, column.cellCount);
                continue;
            }
            for (int row = 1; row <= column.cellCount; ++row) {
                const Cell cell = reader.ReadCell();
                if (visit(CellPosition{table.name, column.name, row}, cell) == WalkStep::Stop) {
                    return;
                }
            }
        }
    }
}

} // namespace zelk
