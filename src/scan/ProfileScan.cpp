/*
 * Appends the profiles to the catalogue in the order the folder listing gives them. The alert
 * names must be filled in beforehand, because each tick is decided as its entry is added. Entries
 * are added without clearing the list, so a second scan of the same catalogue would list them
 * twice.
 */
#include "scan/ProfileScan.h"

#include "catalogue/GameFolders.h"
#include "scan/ScanMessages.h"
#include "text/AsciiCase.h"

#include <algorithm>

namespace zelk {

bool Scan4Prof(Catalogue& catalogue, Platform& platform) {
    FileSystem& files = platform.files;
    const std::string folder = files.lookup(catalogue.gameRoot, names::kProfilesFolder);
    if (!files.isDirectory(folder)) {
        reportMissingFolder(platform,
                            "Player profiles folder \"QX-SavesSinglePM\" could not be found. "
                            "Possible cause:\r\n  - Tool started not in ZELK folder\r\n"
                            "  - No profiles created",
                            "ZELK Profile Manager Error");
        return false;
    }
    const auto& alert = catalogue.alertProfileNames;
    for (const DirEntry& entry : files.list(folder)) {
        // A profile folder that is a link holds files outside the game folder, which a save
        // would write through it.
        if (!entry.isDirectory || entry.isLink ||
            files.findFile(FileSystem::join(folder, entry.name), names::kCareerFile).empty()) {
            continue;
        }
        // A linear search for each folder: the alert name "PLAYER1" ticks the folder "Player1",
        // and a name without a folder adds no profile.
        const bool named = std::any_of(alert.begin(), alert.end(), [&](const std::string& name) {
            return equalsIgnoringAsciiCase(name, entry.name);
        });
        catalogue.profiles.push_back({entry.name, named});
    }
    return true;
}

} // namespace zelk
