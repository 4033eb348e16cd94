#pragma once

#include "frontend/SaveQXdsFrontEnd.h"
#include "platform/FileSystem.h"

#include <string>

namespace zelk {

// Every save rebuilds FrontEnd/QX.ds and runtime.fxp from their first-run copies. When the game
// is updated after that (a patch, a re-install, a store's file check), the game's new files
// would be rebuilt away from the old copies: so every save notes what it leaves there
// (rumm.undo/frontend.txt), and a file that is none of what the saves left, nor its first-run
// copy, was replaced by someone else since. The next save takes it as the game's own, as the
// first save of the updated folder would, keeping the old first-run copy under a dated name.
// With no note yet (a folder saved by an older version) nothing is taken for an update.

// Sets frontEnd's *KeptAs names for the files replaced since the last save: the first-run
// copy's name with the time it was made ("QX-2024-12-14_10-56-12.orig"), or of that time
// with a counter where another file holds the name. An IoError when a file cannot be read.
void findFrontEndUpdates(FileSystem& files, const std::string& gameRoot, FrontEndFiles& frontEnd);

// One message for the files findFrontEndUpdates found; empty when there are none.
std::string frontEndUpdateMessage(const std::string& gameRoot, const FrontEndFiles& frontEnd);

// Notes the new front end a save is about to put in place (whole, durable, before it takes its
// name). The first note also counts the files it replaces as the saves': they are the game's own
// or an earlier version's rebuild, and an undo may put them back.
void noteNewFrontEnd(FileSystem& files, const std::string& gameRoot, const FrontEndFiles& frontEnd,
                     const std::string& newScript, const std::string& newDatabase);

} // namespace zelk
