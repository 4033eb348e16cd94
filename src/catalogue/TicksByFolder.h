#pragma once

#include "catalogue/Catalogue.h"

#include <string>
#include <unordered_map>

namespace zelk {

// The ticks of the three lists by folder name: as the game folder gave them when it was read,
// or as the player has them now. Two cars of one folder name (one installed, one parked, on a disk
// that tells letter case apart) share the tick of the later one.
struct TicksByFolder {
    std::unordered_map<std::string, bool> cars;
    std::unordered_map<std::string, bool> sceneries;
    std::unordered_map<std::string, bool> profiles;

    bool operator==(const TicksByFolder&) const = default;
};

TicksByFolder ticksByFolder(const Catalogue& catalogue);

// Gives fresh, a catalogue just read again from the game folder, the ticks the player changed
// since asRead was taken: where current differs from asRead for a folder, current's tick wins.
// Every other item, and every item new to the folder, keeps the tick its reading gave it.
void keepChangedTicks(const TicksByFolder& asRead, const TicksByFolder& current, Catalogue& fresh);

} // namespace zelk
