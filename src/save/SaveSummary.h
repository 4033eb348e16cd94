#pragma once

#include "catalogue/Catalogue.h"
#include "save/SaveCommand.h"
#include "save/SavePlan.h"

#include <string>

namespace zelk {

// What a save did, in one line for the window's status line: the cars it installed and parked,
// the sceneries now registered, the profiles updated, and the moves that failed.
std::string saveSummary(const Catalogue& catalogue, const SavePlan& plan, SaveResult result);

} // namespace zelk
