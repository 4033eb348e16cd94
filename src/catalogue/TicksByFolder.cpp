#include "catalogue/TicksByFolder.h"

namespace zelk {
namespace {

void restore(const std::unordered_map<std::string, bool>& ticks, const std::string& folder,
             bool& ticked) {
    if (const auto kept = ticks.find(folder); kept != ticks.end()) {
        ticked = kept->second;
    }
}

} // namespace

TicksByFolder ticksByFolder(const Catalogue& catalogue) {
    TicksByFolder ticks;
    for (const CarEntry& car : catalogue.cars) {
        ticks.cars[car.folder] = car.enabled;
    }
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        ticks.sceneries[scenery.folderName] = scenery.ticked;
    }
    for (const ProfileEntry& profile : catalogue.profiles) {
        ticks.profiles[profile.folder] = profile.ticked;
    }
    return ticks;
}

void restoreTicks(const TicksByFolder& ticks, Catalogue& catalogue) {
    for (CarEntry& car : catalogue.cars) {
        restore(ticks.cars, car.folder, car.enabled);
    }
    for (SceneryEntry& scenery : catalogue.sceneries) {
        restore(ticks.sceneries, scenery.folderName, scenery.ticked);
    }
    for (ProfileEntry& profile : catalogue.profiles) {
        restore(ticks.profiles, profile.folder, profile.ticked);
    }
}

} // namespace zelk
