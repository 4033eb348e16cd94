/*
 * Fills catalogue.sceneries from the folders on disk, then marks those the front-end database
 * registers. Scan4Tracks sorts the folders, has their information files read ahead and takes the
 * results in the same order; the database walk comes last because it compares cells with the
 * engine names just loaded. Entries are appended, so a caller that scans again clears the list
 * first, as runStartupScans does. An unreadable file is reported and the scan goes on, while a
 * missing folder ends it with an outcome of its own.
 */
#include "scan/SceneryScan.h"

#include "catalogue/GameFolders.h"
#include "gametable/GameTableWalk.h"
#include "platform/FilesReadAhead.h"
#include "platform/IoError.h"
#include "scan/ScanMessages.h"
#include "scan/TrackInfoFile.h"
#include "text/AsciiCase.h"

#include <algorithm>

namespace zelk {
namespace {

constexpr int kGameSceneryRows = 9;

std::vector<std::string> subfolders(FileSystem& files, const std::string& folder) {
    std::vector<std::string> names;
    for (DirEntry& entry : files.list(folder)) {
        if (entry.isDirectory) {
            names.push_back(std::move(entry.name));
        }
    }
    return names;
}

void tickRegisteredSceneries(FileSystem& files, const std::string& database, Catalogue& catalogue) {
    // Runs parallel to catalogue.sceneries: index i means the same scenery in both, so the list
    // must not change during the walk.
    std::vector<std::string> engineNames;
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        engineNames.push_back(toAsciiUpper(scenery.engineName));
    }
    GameTableReader reader(files, database);
    walkGameTable(
        reader,
        [&](const CellPosition& at, const Cell& cell) {
            if (at.row > kGameSceneryRows) { // the wanted column's rows after the game's own
                const std::string registered = toAsciiUpper(cell.isText() ? cell.text : "");
                // The loop does not stop at a match: folders that share an engine name are all
                // marked, and settleSharedRegistrations later leaves one of them.
                for (std::size_t i = 0; i < engineNames.size(); ++i) {
                    if (engineNames[i] == registered) {
                        catalogue.sceneries[i].ticked = true;
                        catalogue.sceneries[i].registered = true;
                    }
                }
            }
            return WalkStep::Continue;
        },
        [](const std::string& table, const std::string& column) {
            return table == "SceneryDB" && column == "EngineName";
        });
}

} // namespace

bool sceneryFolderLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // char may be signed: byte 0xE9 would then be -23 and sort before 'A' (65), while as
        // unsigned it is 233 and comes after 'z' (122).
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

SceneryScanOutcome Scan4Tracks(Catalogue& catalogue, Platform& platform) {
    FileSystem& files = platform.files;
    const std::string tracksFolder = files.lookup(catalogue.gameRoot, names::kTracksFolder);
    if (!files.isDirectory(tracksFolder)) {
        platform.progress.close();
        return SceneryScanOutcome::NoTracksFolder;
    }
    std::vector<std::string> folders = subfolders(files, tracksFolder);
    std::sort(folders.begin(), folders.end(), sceneryFolderLess);
    // Each scenery is read ahead into its place in read; one without the file is dropped.
    std::vector<SceneryEntry> read(folders.size());
    std::vector<std::string> paths;
    paths.reserve(folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i) {
        paths.push_back(FileSystem::join(tracksFolder, folders[i]));
        read[i].folderName = std::move(folders[i]);
    }
    // The callback writes into read by index, so read has its full size from the start and must
    // outlive infoFiles. An IoError is kept as text in the entry, for the loop below to show in
    // folder order.
    FilesReadAhead infoFiles(files, std::move(paths), std::string(names::kTrackInfoFile),
                             [&read](std::size_t i, InputFile& file) {
                                 try {
                                     LoadInfos(file, read[i]);
                                 } catch (const IoError& error) {
                                     read[i].readError = error.what();
                                 }
                             });
    for (SceneryEntry& scenery : read) {
        // A folder without the file is no scenery; a file that cannot be read still gives one.
        try {
            // Called once for each entry, in the order of paths; leaving out a call would pair
            // later results with the wrong folder.
            if (!infoFiles.next()) {
                continue;
            }
        } catch (const IoError& error) {
            scenery.readError = error.what();
        }
        if (!scenery.readError.empty()) {
            showIoError(platform.dialogs, scenery.readError);
        }
        catalogue.sceneries.push_back(std::move(scenery));
    }

    const std::string frontEnd = files.lookup(catalogue.gameRoot, names::kFrontEndFolder);
    if (!files.isDirectory(frontEnd)) {
        reportMissingFolder(platform,
                            "ZELK Data-base folder \"FrontEnd\" could not be found. Possible "
                            "cause:\n\r  - Track Manager started not from ZELK folder",
                            "ZELK Track Manager Error");
        return SceneryScanOutcome::NoFrontEndFolder;
    }
    try {
        tickRegisteredSceneries(files, files.lookup(frontEnd, names::kFrontEndDatabase), catalogue);
    } catch (const IoError& error) {
        // Ticks set before the error stay, and the outcome is still Listed.
        catalogue.unreadParts.emplace_back(error.what()); // which sceneries are registered
        showIoError(platform.dialogs, error.what());
    }
    return SceneryScanOutcome::Listed;
}

} // namespace zelk
