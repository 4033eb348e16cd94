#pragma once

#include "catalogue/Catalogue.h"
#include "platform/ByteFiles.h"

#include <string>
#include <vector>

namespace zelk {

// Writes the front-end script for the ticked sceneries, from the lines of the game's own
// script: its head up to the first start marker and the four lines after it, one section of
// picture declarations per ticked scenery, then everything from the next resume marker on.
// Every line ends in CR LF. False when the script has no such place (a marker missing, or
// standing last); what was written then is of no use.
bool rebuildRuntimeScript(std::vector<std::string> gameScript, const Catalogue& catalogue,
                          OutputFile& output);

} // namespace zelk
