#pragma once

#include "catalogue/Catalogue.h"
#include "platform/FileSystem.h"

#include <set>
#include <string>

namespace zelk {

// The front end registers an engine name, not a folder, so every folder of a group that shares
// a registered name reads as registered. Only one of them is: the one the last save, undo or
// restore left registered, as rumm.undo/after.txt notes it; without that note, the first in
// listing order, marked as a guess for the shared-name message.
void settleSharedRegistrations(FileSystem& files, Catalogue& catalogue);

// The scenery folders the last save, undo or restore left registered, in upper case (a-z); none
// when nothing says.
std::set<std::string> rememberedRegistrations(FileSystem& files, const std::string& gameRoot);

} // namespace zelk
