#pragma once

#include "gametable/GameTableReader.h"

#include <string>
#include <vector>

namespace zelk::fixtures {

struct ColumnDump {
    std::string name;
    std::vector<Cell> cells;
};

struct TableDump {
    std::string name;
    std::vector<ColumnDump> columns;

    // Column j, counted from 1.
    const ColumnDump& column(int j) const { return columns.at(static_cast<std::size_t>(j - 1)); }
};

// Every table of a game table file, read with the project's reader.
std::vector<TableDump> dumpGameTable(const std::string& path);
// The first table of that name; throws std::out_of_range when there is none.
const TableDump& tableNamed(const std::vector<TableDump>& tables, const std::string& name);

// A cell's value as the 32 bits it holds.
std::uint32_t valueOf(const Cell& cell);

} // namespace zelk::fixtures
