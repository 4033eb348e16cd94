#pragma once

#include "catalogue/Catalogue.h"
#include "platform/FileSystem.h"
#include "platform/StagedFile.h"

#include <string>

namespace zelk {

// The settings file's bytes for the catalogue's options, ticked profiles and presets.
std::string formatSettingsFile(const Catalogue& catalogue);

// The section of the settings file that only this manager reads, and its key.
inline constexpr const char* kManagerSection = "Manager";
inline constexpr const char* kBackupsToKeepKey = "BackupsToKeep";
inline constexpr const char* kUndoSavesKey = "UndoSaves";

// Where the save writes rumm.ini in the game folder.
StagedPaths settingsFilePaths(const FileSystem& files, const std::string& gameRoot);

// Writes rumm.ini through a temporary file that replaces it only when complete. Throws IoError.
void SaveINIFile(FileSystem& files, const Catalogue& catalogue, const StagedPaths& settings);

} // namespace zelk
