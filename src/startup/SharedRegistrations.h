#pragma once

#include "catalogue/Catalogue.h"
#include "platform/FileSystem.h"

namespace zelk {

// The front end registers an engine name, not a folder, so every folder of a group that shares
// a registered name reads as registered. Only one of them is: the one the last save, undo or
// restore left registered, as the note in rumm.undo/history.txt has it; without that note, the
// first in listing order, marked as a guess for the shared-name message.
void settleSharedRegistrations(FileSystem& files, Catalogue& catalogue);

// An updated front-end database registers none of the player's sceneries: those the last save,
// undo or restore left registered count as registered still, ticked for the next save to
// register them in the new file (and kept so by its undo record, for an undo of it to give them
// back). Gives how many it ticked.
int tickRememberedRegistrations(FileSystem& files, Catalogue& catalogue);

} // namespace zelk
