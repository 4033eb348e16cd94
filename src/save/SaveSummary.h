#pragma once

#include "catalogue/Catalogue.h"
#include "save/SaveCommand.h"

#include <string>
#include <vector>

namespace zelk {

// What a save did, in one line for the window's status line: the cars it installed and parked
// (against where each car lay before it, in catalogue order), the sceneries now registered, the
// profiles updated, and the moves that failed.
std::string saveSummary(const Catalogue& catalogue, const std::vector<CarPlace>& placesBefore,
                        SaveResult result);

} // namespace zelk
