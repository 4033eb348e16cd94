#pragma once

#include "gametable/GameTableCopier.h"

#include <functional>
#include <string>

namespace zelk {

// Says why a column cannot be rebuilt ("is not of kind 'N'", "has 3 rows where at least 9 are
// expected"); the caller names the file, the table and the column, and throws.
using RowRefusal = std::function<void(const std::string& why)>;

// The rows of one column of kind 'N' rebuilt as the front-end and career rewrites rebuild them:
// the first kind record carries the new row count, the game's base rows are copied, every row
// after them is dropped, and the caller then writes its added rows. The new count must fit in
// 16 bits.
class RowRebuild {
public:
    // Copies the column definition with the new count; refuses a column not of kind 'N' or with
    // fewer rows than the base.
    RowRebuild(GameTableCopier& copier, int baseRows, int addedRows, const RowRefusal& refuse);

    const ColumnDefinition& definition() const { return definition_; }

    // Copies the base rows and drops the rest; each base row's cell, and each dropped cell that
    // holds a text, goes to read with its row (from 1).
    void keepBaseRows(const std::function<void(int row, const Cell& cell)>& read = {});

private:
    GameTableCopier& copier_;
    int baseRows_;
    ColumnDefinition definition_;
};

} // namespace zelk
