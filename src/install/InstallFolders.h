#pragma once

#include "platform/FileSystem.h"

#include <string>

namespace zelk {

// An install unpacks into a folder of its own inside the game folder, on the same disk, so that
// each add-on moves into place with one rename. These folders are the install's alone.
inline constexpr const char* kInstallFolderPrefix = "rumm.installing.";

// Makes the next free install folder in the game folder.
std::string makeInstallFolder(FileSystem& files, const std::string& gameRoot);

// The install's folder goes when the install is done, whatever it left; what cannot be removed
// now goes at the next start.
void removeInstallFolder(FileSystem& files, const std::string& path);

// Removes what an install that was killed left in the game folder. Best effort: what cannot be
// removed now is tried again at the next start.
void removeDeadInstalls(FileSystem& files, const std::string& gameRoot);

} // namespace zelk
