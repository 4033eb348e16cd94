/*
 * Replaces the rows a column has after its base rows, leaving the caller to write the added ones.
 */
#include "gametable/RowRebuild.h"

#include <cstdint>

namespace zelk {

RowRebuild::RowRebuild(GameTableCopier& copier, int baseRows, int addedRows,
                       const RowRefusal& refuse)
    : copier_(copier), baseRows_(baseRows),
      definition_(copier.CopyColumnDefinition(static_cast<std::uint16_t>(baseRows + addedRows))) {
    // The definition with its new count is already in the output here, so refuse has to throw to
    // stop the rewrite.
    if (!definition_.kindN) {
        refuse("is not of kind 'N'");
    }
    if (definition_.cellCount < baseRows) {
        refuse("has " + std::to_string(definition_.cellCount) + " rows where at least " +
               std::to_string(baseRows) + " are expected");
    }
}

void RowRebuild::keepBaseRows(const std::function<void(int row, const Cell& cell)>& read) {
    for (int r = 1; r <= definition_.cellCount; ++r) {
        // With 9 base rows and 12 in the file, rows 10 to 12 are read but not written.
        const Cell cell = r <= baseRows_ ? copier_.CopyCell() : copier_.SkipCell();
        if (read) {
            read(r, cell);
        }
    }
}

} // namespace zelk
