/*
 * Drives the reader through all tables, columns and cells by the counts it decodes, handing each
 * cell to a callback.
 */
#include "gametable/GameTableWalk.h"

namespace zelk {

void walkGameTable(GameTableReader& reader,
                   const std::function<WalkStep(const CellPosition&, const Cell&)>& visit) {
    const int tableCount = reader.ReadFileHeader();
    for (int t = 1; t <= tableCount; ++t) {
        const TableHeader table = reader.ReadTableHeader();
        for (int c = 1; c <= table.columnCount; ++c) {
            const ColumnDefinition column = reader.ReadColumnDefinition();
            for (int row = 1; row <= column.cellCount; ++row) {
                const Cell cell = reader.ReadCell();
                // The position refers to names that live only in these loops, so a visitor that
                // keeps them must copy them.
                if (visit(CellPosition{table.name, column.name, row}, cell) == WalkStep::Stop) {
                    return;
                }
            }
        }
    }
}

} // namespace zelk
