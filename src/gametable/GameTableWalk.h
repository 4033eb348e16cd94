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

// Reads the whole file in order and hands every cell to visit, which may stop the walk.
void walkGameTable(GameTableReader& reader,
                   const std::function<WalkStep(const CellPosition&, const Cell&)>& visit);

} // namespace zelk
