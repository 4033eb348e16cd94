#pragma once

#include "catalogue/Catalogue.h"
#include "platform/FileSystem.h"
#include "platform/TextLines.h"
#include "settings/SettingsTarget.h"

#include <string>

namespace zelk {

// Reads the settings file at path, if it exists: options and preset captions go to target,
// the profiles to alert and the presets' names and members to the catalogue. Lines that fit no
// known form are ignored; the reader never fails on the file's contents. Throws IoError when the
// file exists but cannot be read.
void readSettingsFile(FileSystem& files, const std::string& path, Catalogue& catalogue,
                      SettingsTarget& target);
// The same for lines of a settings file kept elsewhere (a save's journal).
void readSettingsLines(TextLines lines, Catalogue& catalogue, SettingsTarget& target);

} // namespace zelk
