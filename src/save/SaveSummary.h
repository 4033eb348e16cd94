#pragma once

#include "catalogue/Catalogue.h"
#include "save/SaveCommand.h"
#include "save/SavePlan.h"

#include <string>
#include <vector>

namespace zelk {

// The folder as a save found it, in catalogue order, and the profiles its plan left alone; for a
// save that completes one cut short, as its first attempt found it, so that the summary tells
// what the save did as a whole.
struct BeforeSave {
    std::vector<CarPlace> places;
    std::vector<bool> registered;
    std::vector<std::string> profilesUpToDate;
};
BeforeSave beforeSave(const Catalogue& catalogue, const SavePlan& plan);

// What a save did, in one line for the window's status line: the cars it installed and parked,
// the sceneries it registered and unregistered, the profiles it updated and those already up
// to date, and the moves that failed.
std::string saveSummary(const Catalogue& catalogue, const BeforeSave& before, SaveResult result);

} // namespace zelk
