#pragma once

#include "catalogue/Catalogue.h"
#include "platform/FileSystem.h"

#include <string>

namespace zelk {

// The settings file's bytes for the catalogue's options, ticked profiles and presets.
std::string formatSettingsFile(const Catalogue& catalogue);

// Writes rumm.ini in the game folder through a temporary file that replaces it only when
// complete. Throws IoError.
void SaveINIFile(FileSystem& files, const Catalogue& catalogue);

} // namespace zelk
