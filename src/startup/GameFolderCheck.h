#pragma once

#include "platform/FileSystem.h"

#include <string>

namespace zelk {

// Whether root holds anything of the game: one of its folders (QX-EditCars, QX-EditTracks,
// FrontEnd, QX-SavesSinglePM) or its starter, in any letter case.
bool isGameFolder(const FileSystem& files, const std::string& root);

// Says in plain words that root is no game folder and what one holds.
std::string notAGameFolderText(const std::string& root);

} // namespace zelk
