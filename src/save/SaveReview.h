#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/TicksByFolder.h"
#include "save/SavePlan.h"

#include <string>

namespace zelk {

// The save's plan in plain words, for the player to read before saving: the cars to install
// or park (with the clashes foreseen), the sceneries to register or unregister against onDisk,
// the profiles to update and what they lose, and every game file the save backs up, replaces
// or creates. Paths are relative to the game folder.
std::string reviewText(const Catalogue& catalogue, const SavePlan& plan,
                       const TicksByFolder& onDisk);

} // namespace zelk
