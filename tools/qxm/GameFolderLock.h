#pragma once

#include "platform/FolderLock.h"
#include "startup/FolderHolder.h"

#include <optional>
#include <string>

namespace zelk::qxm {

// Takes the game folder's lock for a command that writes into it: none while a program of the
// game runs from the folder or another save or install holds the lock. Gives the reason for
// the player when the command may not start. While an undo cut short waits to be completed,
// only the undo itself may start, to complete it.
std::optional<std::string> takeGameFolderLock(const std::string& gameRoot,
                                              std::optional<FolderLock>& lock, FolderWrite write,
                                              bool undoing = false);

} // namespace zelk::qxm
