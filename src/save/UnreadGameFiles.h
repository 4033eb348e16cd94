#pragma once

#include "catalogue/Catalogue.h"

#include <string>
#include <vector>

namespace zelk {

// The one rule of the window and qxm for when a save refuses before it begins. It refuses
// where it would rewrite or drop what the start-up could not read: a part a start-up step could
// not read (the settings file, a folder's listing, the front-end database), or a scenery whose
// track file failed (whether it is registered cannot be told, and the rebuilt front end would
// drop it). It refuses, too, when more than one ticked scenery has the same engine name, as the
// game could not tell them apart. The message says what and what to do; empty when the save
// may run.
std::string saveBlocked(const Catalogue& catalogue);

// Cars whose file could not be read: a save only moves their folders, so it goes on, and the
// player is told which they are.
std::vector<std::string> unreadCarWarnings(const Catalogue& catalogue);

} // namespace zelk
