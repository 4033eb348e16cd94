#pragma once

#include "catalogue/Catalogue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zelk {

inline constexpr int kGameSceneryRows = 9;
inline constexpr int kGameTrackRows = 120;

// A ticked scenery as the front end registers it. Identifiers count the ticked sceneries only;
// picture names count every catalogue index, so unticked sceneries leave gaps in them.
struct RegisteredScenery {
    int catalogueIndex = 0;
    const SceneryEntry* scenery = nullptr;
    std::uint32_t identifier = 0;           // 8 + ordinal among the ticked sceneries
    std::uint32_t firstTrackIdentifier = 0; // of its track 1
    std::uint32_t lastTrackIdentifier = 0;  // that of the scenery before it when it has no tracks
};

// The ticked sceneries in catalogue order.
std::vector<RegisteredScenery> registeredSceneries(const Catalogue& catalogue);

// "_00" and the catalogue index - 1: _000 for index 1, _0010 for index 11.
std::string picturePrefix(int catalogueIndex);

// Refuses, with an IoError naming the scenery folder and the field, a ticked scenery whose
// picture path would end the script's quoted text or add lines of its own, and a selection
// whose rows would not fit the 16-bit row counts of the database.
void checkRegistrable(const Catalogue& catalogue);

} // namespace zelk
