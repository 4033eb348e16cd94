#include "catalogue/Presets.h"

#include "platform/FileSystem.h"
#include "text/AsciiCase.h"

#include <unordered_set>

namespace zelk {

void applyPreset(Catalogue& catalogue, int p) {
    std::unordered_set<std::string> members;
    for (const std::string& member : catalogue.preset(p).members) {
        members.insert(toAsciiUpper(member));
    }
    // A car set aside stays so, unticked, as the list keeps it.
    for (CarEntry& car : catalogue.cars) {
        car.enabled = !car.toTrash && members.contains(toAsciiUpper(car.folder));
    }
}

std::vector<std::string> storePreset(Catalogue& catalogue, int p) {
    std::vector<std::string>& members = catalogue.preset(p).members;
    // Storing replaces the old members; with no car ticked the preset ends up empty.
    members.clear();
    std::vector<std::string> leftOut;
    for (const CarEntry& car : catalogue.cars) {
        if (!car.enabled) {
            continue;
        }
        // The settings file holds one member a line: this name would break it.
        const bool fitsOnALine = car.folder.find_first_of("\r\n") == std::string::npos;
        (fitsOnALine ? members : leftOut).push_back(car.folder);
    }
    return leftOut;
}

} // namespace zelk
