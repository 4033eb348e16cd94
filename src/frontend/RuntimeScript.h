#pragma once

#include "catalogue/Catalogue.h"

#include <optional>
#include <string>
#include <vector>

namespace zelk {

// The front-end script for the ticked sceneries, from the lines of the game's own script: its
// head up to the first start marker and the four lines after it, one section of picture
// declarations per ticked scenery, then everything from the next resume marker on. Every line
// ends in CR LF. Nothing when the script has no such place: a marker missing, or standing last.
std::optional<std::string> rebuildRuntimeScript(std::vector<std::string> gameScript,
                                                const Catalogue& catalogue);

} // namespace zelk
