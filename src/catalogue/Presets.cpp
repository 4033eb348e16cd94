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
    for (CarEntry& car : catalogue.cars) {
        car.enabled = members.contains(toAsciiUpper(car.folder));
    }
}

void storePreset(Catalogue& catalogue, int p) {
    std::vector<std::string>& members = catalogue.preset(p).members;
    members.clear();
    for (const CarEntry& car : catalogue.cars) {
        if (car.enabled) {
            members.push_back(car.folder);
        }
    }
}

} // namespace zelk
