#pragma once

#include "platform/FileSystem.h"

#include <string>

namespace zelk {

// An install unpacks into a folder of its own inside the game folder, on the same disk, so that
// each add-on moves into place with one rename. Such a folder is named "rumm.installing." and a
// number, and its first entry is a marker file: only a folder with both is the install's.
inline constexpr const char* kInstallFolderPrefix = "rumm.installing.";
inline constexpr const char* kInstallMarkerFile = "rumm.install-marker";

// Makes the next free install folder in the game folder, with its marker.
std::string makeInstallFolder(FileSystem& files, const std::string& gameRoot);

// The install's folder goes when the install is done, whatever it left; what cannot be removed
// now goes at the next start.
void removeInstallFolder(FileSystem& files, const std::string& path);

// An install folder with its marker is in the game folder: an install runs, or was killed.
bool installFolderIn(FileSystem& files, const std::string& gameRoot);

// Removes what an install that was killed left in the game folder: install folders with their
// marker, and empty ones of that name (an install killed before its marker). Links, folders
// of other names and whatever else a player keeps there stay. Best effort: what cannot be
// removed now is tried again at the next start.
void removeDeadInstalls(FileSystem& files, const std::string& gameRoot);

} // namespace zelk
