/*
 * Flattens a catalogue's three lists into ticks keyed by folder name, and merges the difference
 * between two such snapshots into a freshly read catalogue. Items are matched by name alone, so
 * their places in the lists may shift between readings.
 */
#include "catalogue/TicksByFolder.h"

namespace zelk {
namespace {

using Ticks = std::unordered_map<std::string, bool>;

// A folder missing from either snapshot leaves ticked alone. With true in asRead and false in
// current, ticked becomes false, whatever the new reading gave.
void keepChanged(const Ticks& asRead, const Ticks& current, const std::string& folder,
                 bool& ticked) {
    const auto was = asRead.find(folder);
    const auto is = current.find(folder);
    if (was != asRead.end() && is != current.end() && was->second != is->second) {
        ticked = is->second;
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

void keepChangedTicks(const TicksByFolder& asRead, const TicksByFolder& current, Catalogue& fresh) {
    for (CarEntry& car : fresh.cars) {
        keepChanged(asRead.cars, current.cars, car.folder, car.enabled);
    }
    for (SceneryEntry& scenery : fresh.sceneries) {
        keepChanged(asRead.sceneries, current.sceneries, scenery.folderName, scenery.ticked);
    }
    for (ProfileEntry& profile : fresh.profiles) {
        keepChanged(asRead.profiles, current.profiles, profile.folder, profile.ticked);
    }
}

} // namespace zelk
