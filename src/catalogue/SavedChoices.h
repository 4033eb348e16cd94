#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/TicksByFolder.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace zelk {

// What a save writes of the player's choices: the ticks, the options of the settings file but
// the window's size and state, and the presets. Where it differs from what the game folder
// held, the window holds unsaved changes.
struct SavedChoices {
    TicksByFolder ticks;
    Options options;
    std::array<std::pair<std::string, std::vector<std::string>>, kPresetCount> presets;
    // The add-ons set aside for the trash ("car " or "scenery " and the folder); none once saved.
    std::vector<std::string> setAside{};

    bool operator==(const SavedChoices&) const = default;
};

SavedChoices savedChoicesOf(const Catalogue& catalogue);
// What the game folder holds after a save: a car whose move failed is still where it was, so
// its tick, where the player keeps it, is a change not saved.
SavedChoices savedChoicesAfterSave(const Catalogue& catalogue);

} // namespace zelk
