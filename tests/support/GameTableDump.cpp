/*
 * Reads a whole game table file into nested vectors that tests can index and search. The reader
 * calls follow the file's own order, with the counts from each header deciding how many columns
 * and cells are read next.
 */
#include "support/GameTableDump.h"

#include "gametable/ByteOrder.h"
#include "platform/FileSystem.h"

#include <stdexcept>

namespace zelk::fixtures {

std::vector<TableDump> dumpGameTable(const std::string& path) {
    FileSystem files;
    GameTableReader reader(files, path);
    std::vector<TableDump> tables;
    const int tableCount = reader.ReadFileHeader();
    for (int t = 1; t <= tableCount; ++t) {
        const TableHeader header = reader.ReadTableHeader();
        // This reference stays valid because tables does not grow again until all of this table's
        // columns are read.
        TableDump& table = tables.emplace_back(TableDump{header.name, {}});
        for (int c = 1; c <= header.columnCount; ++c) {
            const ColumnDefinition definition = reader.ReadColumnDefinition();
            ColumnDump& column = table.columns.emplace_back(ColumnDump{definition.name, {}});
            for (int r = 1; r <= definition.cellCount; ++r) {
                column.cells.push_back(reader.ReadCell());
            }
        }
    }
    return tables;
}

// The result points into tables, so the caller must keep that vector alive and unchanged while
// using it.
const TableDump& tableNamed(const std::vector<TableDump>& tables, const std::string& name) {
    for (const TableDump& table : tables) {
        if (table.name == name) {
            return table;
        }
    }
    throw std::out_of_range("no table " + name);
}

std::uint32_t valueOf(const Cell& cell) {
    const std::string bytes(cell.value.begin(), cell.value.end());
    return byteorder::littleEndian32(bytes, 0);
}

} // namespace zelk::fixtures
