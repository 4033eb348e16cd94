/*
 * Judges from a catalogue that was read beforehand whether a save may begin, and words the reason
 * if not. Unread parts are tested first, then sceneries with a read error, then shared engine
 * names; the first hit gives the message, so the player meets one obstacle at a time. Cars with a
 * read error do not block: each yields a warning, in catalogue order.
 */
#include "save/UnreadGameFiles.h"

#include "catalogue/GameFolders.h"
#include "catalogue/SharedEngineNames.h"
#include "text/Quoted.h"

namespace zelk {
namespace {

std::string saveBlockedByUnread(const Catalogue& catalogue) {
    if (!catalogue.unreadParts.empty()) {
        return "Nothing was saved: part of the game folder could not be read (" +
               catalogue.unreadParts.front() +
               "), and the save would write over it. Put that right, then read the game folder "
               "again and save.";
    }
    // The first unreadable scenery ends the search, so a second one is named only after the first
    // is put right.
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        if (!scenery.readError.empty()) {
            return "Nothing was saved: the track file of the scenery " +
                   quoted(scenery.folderName) + " could not be read (" + scenery.readError +
                   "), so the save cannot tell whether the game knows it and could drop it " +
                   "from the front end. Repair or remove the folder " +
                   quoted(std::string(names::kTracksFolder) + "\\" + scenery.folderName) +
                   ", then read the game folder again and save.";
        }
    }
    return {};
}

} // namespace

// Shared names are checked last because a scenery whose track file failed may have no engine name
// loaded to compare.
std::string saveBlocked(const Catalogue& catalogue) {
    const std::string unread = saveBlockedByUnread(catalogue);
    return unread.empty() ? saveBlockedBySharedEngineName(catalogue) : unread;
}

std::vector<std::string> unreadCarWarnings(const Catalogue& catalogue) {
    std::vector<std::string> warnings;
    for (const CarEntry& car : catalogue.cars) {
        if (!car.readError.empty()) {
            warnings.push_back("The car file of " + quoted(car.folder) + " could not be read (" +
                               car.readError +
                               "). The save moved the car as chosen, but the game may not show "
                               "it: repair or remove its folder.");
        }
    }
    return warnings;
}

} // namespace zelk
