#pragma once

#include "gametable/GameTableReader.h"

#include <functional>

namespace zelk {

// Where a cell stands in its file: rows count from 1 within each column.
struct CellPosition {
    const std::string& table;
    const std::string& column;
    int row;
};

enum class WalkStep { Continue, Stop };

// Whether the cells of a column (of a table) are to be visited.
using ColumnWanted = std::function<bool(const std::string& table, const std::string& column)>;

// Reads the whole file in order and hands every cell of the columns wanted (every column when
// wanted is empty) to visit, which may stop the walk. The cells of other columns are read past,
// a run of those without a text at a time.
void walkGameTable(GameTableReader& reader,
                   const std::function<WalkStep(const CellPosition&, const Cell&)>& visit,
                   const ColumnWanted& wanted = {});

} // namespace zelk
