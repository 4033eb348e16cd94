/*
 * Words how messages name an add-on, and pairs each folder's disk path with its shown name, so
 * that the check for taken names and the move into place share one list.
 */
#include "install/AddonPlaces.h"

#include "catalogue/CarFolders.h"
#include "catalogue/GameFolders.h"
#include "catalogue/ShownGamePath.h"
#include "text/Quoted.h"

namespace zelk {

std::string addonOf(const FoundAddon& addon, const std::string& archive) {
    return std::string(kindName(addon.kind)) + " " + quoted(addon.folder) + " of " +
           quoted(archive);
}

std::vector<KindFolder> foldersFor(const FileSystem& files, const std::string& gameRoot,
                                   AddonKind kind) {
    if (kind == AddonKind::Scenery) {
        return {{files.lookup(gameRoot, names::kTracksFolder), names::kTracksFolder}};
    }
    // Installed must stay first: destinationOf takes the front, so swapping these would install
    // cars among the parked ones.
    return {{carPlaceFolder(files, gameRoot, CarPlace::Installed), names::kCarsFolder},
            {carPlaceFolder(files, gameRoot, CarPlace::Parked), shownGamePath(kParkedCarsPath)}};
}

std::string destinationOf(const FileSystem& files, const std::string& gameRoot, AddonKind kind) {
    // Both returns of foldersFor give at least one folder, so front() has an element.
    return foldersFor(files, gameRoot, kind).front().path;
}

} // namespace zelk
