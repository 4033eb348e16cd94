#pragma once

#include "platform/FileSystem.h"

#include <string>

namespace zelk {

enum class FolderWrite { Save, Install };

// Why a save or an install cannot take the game folder's lock, naming what holds it: an
// install (its folder is there while it runs) or another save.
std::string folderHeldText(FileSystem& files, const std::string& gameRoot, FolderWrite write);

} // namespace zelk
