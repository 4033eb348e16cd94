/*
 * Rewrites the career and profile files of the ticked profiles to match the ticked add-ons.
 * UpdateProfiles makes two passes: CareerRewrite rebuilds the add-on rows of each career file and
 * returns its totals, then rewriteProfile writes those totals into the profile file of the same
 * folder. Both copy the table file from reader to output in order, cell by cell, and change only
 * the cells concerned. updateFile wraps either rewrite in a staged file, so a refusal midway
 * leaves the existing file in place. careerAddonRows reads back how many add-on rows a career file
 * holds.
 */
#include "save/ProfileUpdate.h"

#include "catalogue/GameFolders.h"
#include "gametable/GameTableCopier.h"
#include "gametable/RowRebuild.h"
#include "platform/IoError.h"
#include "platform/StagedFile.h"
#include "save/KeptBackup.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace zelk {
namespace {

constexpr int kCarColumns = 4;
constexpr int kTrackColumns = 3;
constexpr int kPlayerProfileColumn = 4;
constexpr int kPlayerProfileRows = 3;

// What the profile file is to show: the add-on rows plus the base rows the career file marks as
// counted.
struct Totals {
    int cars = 0;
    int tracks = 0;
};

// Thrown during a rewrite, this ends updateFile before the staged file replaces the old one.
[[noreturn]] void refuse(const std::string& path, const std::string& what) {
    throw Refusal("The file cannot be updated: " + what + " (" + path + ")");
}

// One of the two career tables whose add-on rows the update rebuilds.
struct CareerTable {
    int columns;
    int baseRows;
    int addedRows;
    // Points into the totals_ of the CareerRewrite that made this, so base rows counted in any
    // column pass add up there.
    int* total;
};

// Serves for one file and one run: the reader only moves forward, and totals_ starts at the add-on
// counts and grows as base rows are counted. With 3 added cars and 20 marked base cars, run
// returns 23.
class CareerRewrite {
public:
    CareerRewrite(GameTableReader& career, OutputFile& output, int cars, int tracks)
        : career_(career), copier_(career, output), totals_{cars, tracks}, cars_(cars),
          tracks_(tracks) {}

    Totals run() {
        const int tables = copier_.CopyFileHeader();
        for (int t = 1; t <= tables; ++t) {
            const TableHeader header = copier_.CopyTableHeader();
            // Stays empty for a table other than the two named below, which is then copied
            // unchanged.
            std::optional<CareerTable> table;
            if (header.name == "CarsDB") {
                table = CareerTable{kCarColumns, kCareerBaseCars, cars_, &totals_.cars};
            } else if (header.name == "TracksDB") {
                table = CareerTable{kTrackColumns, kCareerBaseTracks, tracks_, &totals_.tracks};
            }
            // Checked before a column is touched, because rebuildColumn decides by column number
            // what the added rows hold.
            if (table && header.columnCount != table->columns) {
                refuse(career_.path(), "its table " + header.name + " has " +
                                           std::to_string(header.columnCount) + " columns where " +
                                           std::to_string(table->columns) + " are expected");
            }
            for (int j = 1; j <= header.columnCount; ++j) {
                if (table) {
                    rebuildColumn(header.name, *table, j);
                } else {
                    copyColumn();
                }
            }
        }
        return totals_;
    }

private:
    void copyColumn() {
        // The definition gives the number of cells that follow; copying exactly that many leaves
        // the reader at the next column.
        const int cells = copier_.CopyColumnDefinition().cellCount;
        for (int r = 1; r <= cells; ++r) {
            copier_.CopyCell();
        }
    }

    // Keeps the base rows of one column and writes the add-on rows anew after them. It runs for
    // each column of the table with the same row counts, so the columns stay equally long.
    void rebuildColumn(const std::string& name, const CareerTable& table, int j) {
        const std::size_t rows = static_cast<std::size_t>(table.baseRows + table.addedRows);
        // A row count must fit in 16 bits: 65535 rows pass, 65536 are refused.
        if (rows > std::numeric_limits<std::uint16_t>::max()) {
            refuse(career_.path(),
                   "its table " + name + " cannot hold " + std::to_string(rows) + " rows");
        }
        const std::string which = "its table " + name + ", column " + std::to_string(j);
        // RowRebuild reports its own objections through this function, which adds the table and
        // column to the message and does not return.
        RowRebuild column(copier_, table.baseRows, table.addedRows, [&](const std::string& why) {
            refuse(career_.path(), which + " " + why);
        });
        column.keepBaseRows([&](int r, const Cell& cell) {
            if (cell.isText()) {
                refuse(career_.path(), which + ", row " + std::to_string(r) + " holds a text");
            }
            // The game marks a car or track it counts by a first cell whose lowest byte is 1.
            if (j == 1 && r <= table.baseRows && cell.value[0] == 1) {
                ++*table.total;
            }
        });
        // Only CarsDB gets this far, as TracksDB has 3 columns. An added row thus holds 1, 0, 0
        // and, for a car, 0.0: the leading 1 marks it as counted, which is why the totals start at
        // the add-on counts.
        if (j == 4) {
            copier_.WriteFloatCells(0.0, table.addedRows);
        } else {
            copier_.WriteIntegerCells(j == 1 ? 1 : 0, table.addedRows);
        }
    }

    GameTableReader& career_;
    GameTableCopier copier_;
    Totals totals_;
    int cars_;
    int tracks_;
};

// Copies the profile file and replaces the first three cells of column 4 in PlayerProfile. Further
// rows of that column and the other tables pass through unchanged.
void rewriteProfile(GameTableReader& profile, OutputFile& output, const Totals& totals) {
    GameTableCopier copier(profile, output);
    // In row order: row 1 gets 0, row 2 the cars and row 3 the tracks.
    const std::uint32_t written[kPlayerProfileRows] = {0, static_cast<std::uint32_t>(totals.cars),
                                                       static_cast<std::uint32_t>(totals.tracks)};
    bool playerProfileSeen = false;
    const int tables = copier.CopyFileHeader();
    for (int t = 1; t <= tables; ++t) {
        const TableHeader header = copier.CopyTableHeader();
        const bool playerProfile = header.name == "PlayerProfile";
        playerProfileSeen = playerProfileSeen || playerProfile;
        if (playerProfile && header.columnCount < kPlayerProfileColumn) {
            refuse(profile.path(), "its table PlayerProfile has " +
                                       std::to_string(header.columnCount) +
                                       " columns where at least 4 are expected");
        }
        for (int j = 1; j <= header.columnCount; ++j) {
            const int cells = copier.CopyColumnDefinition().cellCount;
            const bool totalsColumn = playerProfile && j == kPlayerProfileColumn;
            if (totalsColumn && cells < kPlayerProfileRows) {
                refuse(profile.path(), "its table PlayerProfile, column 4 has " +
                                           std::to_string(cells) +
                                           " rows where at least 3 are expected");
            }
            for (int r = 1; r <= cells; ++r) {
                if (totalsColumn && r <= kPlayerProfileRows) {
                    // The old cell must still be read past; otherwise the reader would fall one
                    // cell behind the output, and the old value would turn up in a later row.
                    copier.SkipCell();
                    copier.WriteIntegerCell(written[r - 1]);
                } else {
                    copier.CopyCell();
                }
            }
        }
    }
    // Known only after the last table. The output is complete by then but not yet in place, so the
    // refusal still leaves the old file.
    if (!playerProfileSeen) {
        refuse(profile.path(), "it has no table PlayerProfile");
    }
}

// Rewrites one file of a profile folder through its temporary, then replaces it; gives the
// backup's path, if it keeps one.
template <typename Rewrite>
std::string updateFile(FileSystem& files, BackupClock& clock, bool keepBackup,
                       const std::string& folder, const StagedPaths& file, const char* backupBase,
                       const std::string& backupMade, Rewrite rewrite) {
    std::optional<GameTableReader> reader(std::in_place, files, file.existing);
    StagedFile staged(files, file.temporary, file.target);
    rewrite(*reader, staged.output());
    reader.reset(); // Windows replaces no file that is open
    // With backups off, or one already made for this file, the empty name keeps no further copy.
    // The earlier backup's path is still returned, so it appears in the list UpdateProfiles gives.
    if (!keepBackup || !backupMade.empty()) {
        replaceKeepingBackup(files, staged, file.existing, {});
        return keepBackup ? backupMade : std::string();
    }
    const std::string backup = freeBackupName(files, folder, backupBase, clock.stampText());
    replaceKeepingBackup(files, staged, file.existing, backup);
    return backup;
}

} // namespace

// Counts what the career tables need: one row per selected car, and for a ticked scenery one row
// per track. Two ticked sceneries with 1 and 3 tracks give 4.
AddonRows addonRowsOf(const Catalogue& catalogue) {
    AddonRows rows{catalogue.selectedCarCount(), 0};
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        rows.tracks += scenery.ticked ? scenery.trackCount() : 0;
    }
    return rows;
}

// Takes the length of the first column of CarsDB and TracksDB less the base rows: kCareerBaseCars
// + 2 cells mean 2 add-on cars. Nothing is returned when either table is absent or reading fails
// with an IoError.
std::optional<AddonRows> careerAddonRows(FileSystem& files, const std::string& career) {
    std::optional<int> cars;
    std::optional<int> tracks;
    try {
        GameTableReader reader(files, career);
        const int tables = reader.ReadFileHeader();
        // Stops once both counts are known, so what follows the second table is not read.
        for (int t = 1; t <= tables && !(cars && tracks); ++t) {
            const TableHeader header = reader.ReadTableHeader();
            for (int j = 1; j <= header.columnCount; ++j) {
                const int cells = reader.ReadColumnDefinition().cellCount;
                if (j == 1 && header.name == "CarsDB") {
                    cars = cells - kCareerBaseCars;
                } else if (j == 1 && header.name == "TracksDB") {
                    tracks = cells - kCareerBaseTracks;
                }
                // The cells are read only to get past them to the next column definition.
                for (int r = 1; r <= cells; ++r) {
                    reader.ReadCell();
                }
            }
        }
    } catch (const IoError&) {
        return std::nullopt; // the update itself says what is wrong
    }
    if (!cars || !tracks) {
        return std::nullopt;
    }
    return AddonRows{*cars, *tracks};
}

// Lists the files of the ticked profiles in catalogue order. UpdateProfiles takes this list
// instead of reading the ticks again.
std::vector<ProfileFiles> tickedProfileFiles(const Catalogue& catalogue, const FileSystem& files) {
    const std::string profiles = files.lookup(catalogue.gameRoot, names::kProfilesFolder);
    std::vector<ProfileFiles> ticked;
    for (const ProfileEntry& profile : catalogue.profiles) {
        if (profile.ticked) {
            const std::string folder = FileSystem::join(profiles, profile.folder);
            ticked.push_back(
                {folder, stagedPaths(files, folder, names::kCareerFile, names::kCareerTemporary),
                 stagedPaths(files, folder, names::kProfileFile, names::kProfileTemporary)});
        }
    }
    return ticked;
}

// Returns the backups' paths, careers first, then profiles; empty ones are left out. beforeFile
// may be empty; otherwise it is called before each file is opened, and an exception from it stops
// the update there.
std::vector<std::string>
UpdateProfiles(const Catalogue& catalogue, FileSystem& files, BackupClock& clock,
               const std::vector<ProfileFiles>& ticked,
               const std::function<void(const std::string& what)>& beforeFile) {
    const auto starting = [&](const char* file, const std::string& folder) {
        if (beforeFile) {
            beforeFile(std::string("Updating the ") + file + " of " +
                       folder.substr(folder.find_last_of('/') + 1)); // npos + 1: the whole path
        }
    };
    const AddonRows rows = addonRowsOf(catalogue);
    const bool keepBackups = catalogue.options.makeBackups;
    // Linked to ticked by index: totals[i] is filled in the first pass and read in the second, so
    // both loops must run over the same unchanged list.
    std::vector<Totals> totals(ticked.size());
    std::vector<std::string> made;
    const auto keep = [&made](std::string backup) {
        if (!backup.empty()) {
            made.push_back(std::move(backup));
        }
    };
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        starting("career", ticked[i].folder);
        keep(updateFile(files, clock, keepBackups, ticked[i].folder, ticked[i].career, "Career",
                        ticked[i].careerBackupMade,
                        [&](GameTableReader& career, OutputFile& output) {
                            totals[i] = CareerRewrite(career, output, rows.cars, rows.tracks).run();
                        }));
    }
    // Starts only after every career file has been rewritten, so a career that is refused stops
    // the update before any profile file is touched.
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        starting("profile", ticked[i].folder);
        keep(updateFile(files, clock, keepBackups, ticked[i].folder, ticked[i].profile, "Profile",
                        ticked[i].profileBackupMade,
                        [&](GameTableReader& profile, OutputFile& output) {
                            rewriteProfile(profile, output, totals[i]);
                        }));
    }
    return made;
}

} // namespace zelk
