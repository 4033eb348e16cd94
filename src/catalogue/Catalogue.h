#pragma once

#include "catalogue/CarEntry.h"
#include "catalogue/Options.h"
#include "catalogue/ProfileEntry.h"
#include "catalogue/SceneryEntry.h"
#include "catalogue/SelectionPreset.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace zelk {

inline constexpr int kPresetCount = 5;

// All state of a run: filled by the start-up scans and the settings file, changed by the
// user's commands, never saved as such. Entries are numbered from 1 in their given order; the
// tables grow as needed, so no scan ever writes past one.
struct Catalogue {
    std::string gameRoot;

    std::vector<CarEntry> cars;

    std::vector<ProfileEntry> profiles;
    std::vector<std::string> alertProfileNames;

    std::vector<SceneryEntry> sceneries;

    std::array<SelectionPreset, kPresetCount> presets = {
        {{{}, "Set #1"}, {{}, "Set #2"}, {{}, "Set #3"}, {{}, "Set #4"}, {{}, "Set #5"}}};

    Options options;
    // Why a step of the start-up could not read its part of the game folder (the settings, a
    // folder's listing, the front-end database): what a save would rewrite without knowing it.
    std::vector<std::string> unreadParts;
    int currentPreset = 0; // the preset whose "Set" or "<" button was pressed last; 0: none

    int carCount() const { return static_cast<int>(cars.size()); }
    int profileCount() const { return static_cast<int>(profiles.size()); }
    int sceneryCount() const { return static_cast<int>(sceneries.size()); }
    int selectedCarCount() const {
        return static_cast<int>(
            std::count_if(cars.begin(), cars.end(), [](const CarEntry& c) { return c.enabled; }));
    }
    int tickedSceneryCount() const {
        return static_cast<int>(std::count_if(sceneries.begin(), sceneries.end(),
                                              [](const SceneryEntry& s) { return s.ticked; }));
    }

    CarEntry& car(int i) { return cars.at(static_cast<std::size_t>(i - 1)); }
    const CarEntry& car(int i) const { return cars.at(static_cast<std::size_t>(i - 1)); }
    ProfileEntry& profile(int i) { return profiles.at(static_cast<std::size_t>(i - 1)); }
    const ProfileEntry& profile(int i) const {
        return profiles.at(static_cast<std::size_t>(i - 1));
    }
    SceneryEntry& scenery(int i) { return sceneries.at(static_cast<std::size_t>(i - 1)); }
    const SceneryEntry& scenery(int i) const {
        return sceneries.at(static_cast<std::size_t>(i - 1));
    }
    SelectionPreset& preset(int p) { return presets.at(static_cast<std::size_t>(p - 1)); }
    const SelectionPreset& preset(int p) const {
        return presets.at(static_cast<std::size_t>(p - 1));
    }
};

} // namespace zelk
