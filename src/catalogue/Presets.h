#pragma once

#include "catalogue/Catalogue.h"

#include <string>
#include <vector>

namespace zelk {

// Ticks exactly the cars named in preset p, folder names compared ignoring the case of a-z;
// members that match no car are passed over.
void applyPreset(Catalogue& catalogue, int p);

// Preset p holds the folders of the enabled cars from now on, in catalogue order; a folder whose
// name holds a line break is left out, as the settings file could not hold it. Gives those.
std::vector<std::string> storePreset(Catalogue& catalogue, int p);

} // namespace zelk
