/*
 * Rebuilds one column through a shared copier that moves forward only. The constructor takes the
 * definition, then keepBaseRows runs once over the cells, leaving the copier where the caller's
 * added rows belong.
 */
#include "gametable/RowRebuild.h"

#include <algorithm>
#include <cstdint>

namespace zelk {

RowRebuild::RowRebuild(GameTableCopier& copier, int baseRows, int addedRows,
                       const RowRefusal& refuse)
    : copier_(copier), baseRows_(baseRows),
      definition_(copier.CopyColumnDefinition(static_cast<std::uint16_t>(baseRows + addedRows))) {
    // By now the definition has gone through the copier, so refuse has to throw to stop the
    // rebuild.
    if (!definition_.kindN) {
        refuse("is not of kind 'N'");
    }
    if (definition_.cellCount < baseRows) {
        refuse("has " + std::to_string(definition_.cellCount) + " rows where at least " +
               std::to_string(baseRows) + " are expected");
    }
}

void RowRebuild::keepBaseRows(const std::function<void(int row, const Cell& cell)>& read) {
    for (int r = 1; r <= std::min(baseRows_, definition_.cellCount); ++r) {
        const Cell cell = copier_.CopyCell();
        if (read) {
            read(r, cell);
        }
    }
    // A career drops thousands of rows: those without a text are passed in bulk.
    for (int r = baseRows_ + 1; r <= definition_.cellCount; ++r) {
        // Lands r on the cell that stopped the run, or one past the end. With 2 base rows of 6 and
        // a text in row 5, r goes from 3 to 5, then from 6 to 7.
        r += copier_.SkipNonTextCells(definition_.cellCount - r + 1);
        if (r <= definition_.cellCount) {
            const Cell cell = copier_.SkipCell();
            if (read) {
                read(r, cell);
            }
        }
    }
}

} // namespace zelk
