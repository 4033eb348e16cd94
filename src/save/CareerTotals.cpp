/*
 * Walks a career file table by table and counts the marked first-column cells of its car and track
 * tables.
 */
#include "save/CareerTotals.h"

#include "gametable/GameTableReader.h"
#include "platform/IoError.h"

namespace zelk {

std::optional<CareerTotals> careerTotals(FileSystem& files, const std::string& path) {
    try {
        GameTableReader reader(files, path);
        CareerTotals totals;
        const int tables = reader.ReadFileHeader();
        for (int t = 1; t <= tables; ++t) {
            const TableHeader table = reader.ReadTableHeader();
            // Points at the total the table feeds, or at nothing for another table, whose cells
            // are still read to get to the next header.
            int* counted = table.name == "CarsDB"     ? &totals.cars
                           : table.name == "TracksDB" ? &totals.tracks
                                                      : nullptr;
            for (int j = 1; j <= table.columnCount; ++j) {
                const int cells = reader.ReadColumnDefinition().cellCount;
                for (int r = 1; r <= cells; ++r) {
                    const Cell cell = reader.ReadCell();
                    if (counted && j == 1 && !cell.isText() && cell.value[0] == 1) {
                        ++*counted;
                    }
                }
            }
        }
        return totals;
    } catch (const IoError&) {
        // Counts gathered before the failure are dropped with it, so a caller gets no partial
        // total.
        return std::nullopt;
    }
}

} // namespace zelk
