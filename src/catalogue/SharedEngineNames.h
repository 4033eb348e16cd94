#pragma once

#include "catalogue/Catalogue.h"

#include <string>
#include <vector>

namespace zelk {

// Sceneries the game cannot tell apart. It knows a scenery by its engine name, letter case
// a-z aside, so the front end can register only one of a group that shares one: an update
// unpacked into a new folder beside the old, say.
struct EngineNameGroup {
    std::string engineName;     // as the first of the group spells it
    std::vector<int> sceneries; // catalogue indices from 1, in catalogue order; two or more
};

// Sceneries whose track file could not be read, or that name no engine, are left out: they
// have messages of their own.
std::vector<EngineNameGroup> sharedEngineNames(const Catalogue& catalogue);

// One message for every group, for the start-up and after an install; empty when there is none.
std::string sharedEngineNamesMessage(const Catalogue& catalogue);

// Why a save must not run: more than one of a group is ticked. Empty when the save may run.
std::string saveBlockedBySharedEngineName(const Catalogue& catalogue);

// For marking lines: a note for each scenery (index i - 1) that shares its engine name, saying
// so and naming its folder (the lines may read alike); empty for the others.
std::vector<std::string> sharedEngineNameNotes(const Catalogue& catalogue);

} // namespace zelk
