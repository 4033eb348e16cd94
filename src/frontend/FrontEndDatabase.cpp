/*
 * Rewrites the database in one forward pass over the backup, table by table, column by column and
 * cell by cell. The registered sceneries are worked out first, because the number of added rows
 * must be known before a column is rebuilt. Each appended column walks them again in the same
 * order, which keeps the cells of one row together. A refusal can come when part of the output is
 * already written, so the output is complete only once run has returned.
 */
#include "frontend/FrontEndDatabase.h"

#include "frontend/Registration.h"
#include "gametable/GameTableCopier.h"
#include "gametable/RowRebuild.h"
#include "platform/IoError.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zelk {
namespace {

// appendSceneryCells and trackCell have a case for each of these columns, so a changed count needs
// a change there too.
constexpr int kSceneryColumns = 9;
constexpr int kTrackColumns = 23;
constexpr int kTexteNoticeRow = 1008;
constexpr std::size_t kLongestCellText = 4095; // what the game's reader holds

enum class Role { Sceneries, Tracks, Texte, Other };

// Names are compared exactly, letter case included; an unknown table is Other and is copied as it
// is.
Role roleOf(const std::string& table) {
    if (table == "SceneryDB") {
        return Role::Sceneries;
    }
    if (table == "TracksDB") {
        return Role::Tracks;
    }
    return table == "Texte" ? Role::Texte : Role::Other;
}

// Lengths are whole kilometres to the game, halves to the even neighbour; a length beyond any
// real track keeps the nearest value a 32-bit cell holds.
std::uint32_t roundedLength(double km) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(km);
    // Limited before the cast, since casting a double beyond the range of int32_t is undefined.
    // fmin passes over a NaN, so a NaN length ends as 2147483647.
    const double limited = std::fmax(std::fmin(rounded, std::numeric_limits<std::int32_t>::max()),
                                     std::numeric_limits<std::int32_t>::min());
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(limited));
}

// registered_ points into the catalogue, which must stay alive and unchanged until run has
// returned.
class DatabaseRewrite {
public:
    DatabaseRewrite(GameTableReader& backup, OutputFile& output, const Catalogue& catalogue)
        : backup_(backup), copier_(backup, output), registered_(registeredSceneries(catalogue)) {
        for (const RegisteredScenery& entry : registered_) {
            addedTracks_ += entry.scenery->trackCount();
        }
    }

    void run() {
        // Noted in passing, as the two tables may come in either order; that one is missing shows
        // only after the last table.
        bool sceneriesSeen = false, tracksSeen = false;
        const int tables = copier_.CopyFileHeader();
        for (int t = 1; t <= tables; ++t) {
            const TableHeader table = copier_.CopyTableHeader();
            const Role role = roleOf(table.name);
            sceneriesSeen = sceneriesSeen || role == Role::Sceneries;
            tracksSeen = tracksSeen || role == Role::Tracks;
            if (role == Role::Sceneries || role == Role::Tracks) {
                const int expected = role == Role::Sceneries ? kSceneryColumns : kTrackColumns;
                // Must come before the first column is handled: with a 24th column in TracksDB,
                // trackCell would read kRecordTexts[6], past its six entries.
                if (table.columnCount != expected) {
                    refuse(table.name, "has " + std::to_string(table.columnCount) +
                                           " columns where " + std::to_string(expected) +
                                           " are expected");
                }
            }
            for (int j = 1; j <= table.columnCount; ++j) {
                column(role, table.name, j);
            }
        }
        // When both are missing, SceneryDB is the one named.
        if (!sceneriesSeen || !tracksSeen) {
            refuse(sceneriesSeen ? "TracksDB" : "SceneryDB", "is missing");
        }
    }

private:
    [[noreturn]] void refuse(const std::string& table, const std::string& what) const {
        throw Refusal("The front-end database cannot be rewritten: its table " + table + " " +
                      what + " (" + backup_.path() + ")");
    }

    void column(Role role, const std::string& table, int j) {
        if (role == Role::Sceneries || role == Role::Tracks) {
            rebuildColumn(role, table, j);
            return;
        }
        const int cells = copier_.CopyColumnDefinition().cellCount;
        for (int r = 1; r <= cells; ++r) {
            // Rows count from 1. Column 1 is copied unchanged, and each later column gets the
            // sentence in its own cell of this row; a column with fewer cells never reaches it.
            if (role == Role::Texte && j >= 2 && r == kTexteNoticeRow) {
                copyNoticeCell();
            } else {
                copier_.CopyCell();
            }
        }
    }

    // The game's own rows stay, the add-ons' rows are written anew.
    void rebuildColumn(Role role, const std::string& table, int j) {
        const bool sceneries = role == Role::Sceneries;
        const std::string which = "column " + std::to_string(j);
        // The number of added rows given here must match the cells appended below. Two ticked
        // sceneries with 3 and 5 tracks make 2 cells in a SceneryDB column and 8 in a TracksDB
        // column.
        RowRebuild rows(copier_, sceneries ? kGameSceneryRows : kGameTrackRows,
                        sceneries ? static_cast<int>(registered_.size()) : addedTracks_,
                        [&](const std::string& why) { refuse(table, which + " " + why); });
        // The only column checked by name; the others are told by their position alone.
        if (sceneries && j == 2 && rows.definition().name != "EngineName") {
            refuse(table, which + " is not named \"EngineName\"");
        }
        // Comes before the appending, because the new identifiers count on from the game's own
        // rows.
        rows.keepBaseRows();
        if (sceneries) {
            appendSceneryCells(j);
        } else {
            appendTrackCells(j);
        }
    }

    // Tells the player how many add-on sceneries were found, once per save: the backup never
    // carries the sentence, so it is not repeated.
    void copyNoticeCell() {
        // Taken from the backup without being copied, so WriteCell below has to run on every path,
        // or the column would come out one cell short.
        Cell cell = copier_.SkipCell();
        if (!registered_.empty() && cell.isText() && cell.lowWord > 0) {
            std::string text = cell.text + "\r\n" + std::to_string(registered_.size()) +
                               " additionally installed sceneries found.";
            // A text that would grow too long stays as it was: the sentence is left out whole, not
            // cut.
            if (text.size() <= kLongestCellText) {
                cell.text = std::move(text);
                // The length stands in lowWord and again in the first two bytes of value, low byte
                // first, and must follow the text in both. A length of 300 (0x012C) gives the
                // bytes 0x2C and 0x01.
                cell.lowWord = static_cast<std::uint16_t>(cell.text.size());
                cell.value[0] = static_cast<std::uint8_t>(cell.lowWord & 0xFFu);
                cell.value[1] = static_cast<std::uint8_t>(cell.lowWord >> 8);
            }
        }
        copier_.WriteCell(cell);
    }

    void appendSceneryCells(int j) {
        for (const RegisteredScenery& entry : registered_) {
            const SceneryEntry& scenery = *entry.scenery;
            // Made from the place in the whole catalogue, not from the row. If only the third
            // scenery is ticked, its prefix is "_002" although it is the first added row.
            const std::string prefix = picturePrefix(entry.catalogueIndex);
            switch (j) {
            case 1:
                copier_.WriteIntegerCell(entry.identifier);
                break;
            case 2:
                copier_.WriteTextCell(scenery.engineName);
                break;
            case 3:
                copier_.WriteTextCell(prefix + "bg");
                break;
            case 4:
                copier_.WriteIntegerCell(scenery.column4Value);
                break;
            case 5:
                copier_.WriteTextCell(scenery.title);
                break;
            case 6:
                copier_.WriteTextCell(prefix + "ol");
                break;
            case 7:
                copier_.WriteTextCell(prefix + "fl");
                break;
            case 8:
                copier_.WriteIntegerCell(entry.lastTrackIdentifier);
                break;
            // Column 9, as run has refused any other column count.
            default:
                copier_.WriteTextCell(prefix + "ld");
                break;
            }
        }
    }

    // Goes scenery by scenery, as registeredSceneries handed out the identifiers, so column 1
    // rises by one from each added row to the next.
    void appendTrackCells(int j) {
        for (const RegisteredScenery& entry : registered_) {
            for (int t = 1; t <= entry.scenery->trackCount(); ++t) {
                trackCell(j, entry, t);
            }
        }
    }

    void trackCell(int j, const RegisteredScenery& entry, int t) {
        const TrackEntry& track = entry.scenery->track(t);
        // t counts from 1: with a firstTrackIdentifier of 100, the third track gets 102.
        const std::uint32_t identifier =
            entry.firstTrackIdentifier + static_cast<std::uint32_t>(t - 1);
        // Columns 18 to 23 take these in order: j = 18 the first, j = 23 the last.
        static const char* const kRecordTexts[] = {"--:--.--", "---", "---", "--", "--", "----"};
        switch (j) {
        case 1:
            return copier_.WriteIntegerCell(identifier);
        case 2:
            return copier_.WriteIntegerCell(entry.identifier);
        case 3:
            return copier_.WriteIntegerCell(static_cast<std::uint32_t>(t - 1));
        case 4:
            return copier_.WriteTextCell(track.name);
        case 5:
            return copier_.WriteIntegerCell(track.stage);
        case 6:
            return copier_.WriteIntegerCell(track.column6Value);
        case 7:
            return copier_.WriteIntegerCell(track.column7Value);
        case 8:
            return copier_.WriteIntegerCell(track.column8Value);
        case 9:
            // The identifier of the row before, also across the border between two sceneries; the
            // first added track gets kGameTrackRows - 1.
            return copier_.WriteIntegerCell(identifier - 1);
        case 10:
            return copier_.WriteFloatCell(track.lengthKm);
        case 11:
            // The length of column 10 again, as a whole number: 5.5 there is 6 here.
            return copier_.WriteIntegerCell(roundedLength(track.lengthKm));
        case 12:
            return copier_.WriteIntegerCell(track.checkpoint);
        case 13:
            return copier_.WriteTextCell(picturePrefix(entry.catalogueIndex) + "tk" +
                                         std::to_string(t));
        case 14:
            return copier_.WriteIntegerCell(track.pavement);
        case 15:
            return copier_.WriteIntegerCell(track.terrain);
        case 16:
            return copier_.WriteIntegerCell(track.offRoad);
        case 17:
            return copier_.WriteIntegerCell(0);
        default:
            return copier_.WriteTextCell(kRecordTexts[j - 18]);
        }
    }

    GameTableReader& backup_;
    GameTableCopier copier_;
    std::vector<RegisteredScenery> registered_;
    int addedTracks_ = 0;
};

} // namespace

void rebuildFrontEndDatabase(GameTableReader& backup, OutputFile& output,
                             const Catalogue& catalogue) {
    DatabaseRewrite(backup, output, catalogue).run();
}

} // namespace zelk
