#pragma once

#include "catalogue/Catalogue.h"

#include <string>
#include <unordered_map>

namespace zelk {

// The player's ticks of the three lists by folder name, to carry them across a new reading of
// the game folder. Two cars of one folder name (one installed, one parked, on a disk that
// tells letter case apart) share the tick of the later one.
struct TicksByFolder {
    std::unordered_map<std::string, bool> cars;
    std::unordered_map<std::string, bool> sceneries;
    std::unordered_map<std::string, bool> profiles;
};

TicksByFolder ticksByFolder(const Catalogue& catalogue);

// Gives each car, scenery and profile of catalogue the tick kept for its folder; one that
// ticks does not know (new to the folder) keeps the tick its reading gave it.
void restoreTicks(const TicksByFolder& ticks, Catalogue& catalogue);

} // namespace zelk
