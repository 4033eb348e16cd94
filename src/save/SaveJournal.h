#pragma once

#include "catalogue/Catalogue.h"
#include "platform/FileSystem.h"
#include "settings/SettingsTarget.h"

#include <optional>
#include <string>
#include <vector>

namespace zelk {

// The record a save keeps in the game folder until it completes: the player's choices, so
// that a save cut short by a crash, a kill or a failure can be completed with them. Its lines:
// a first line that says what the file is, the installed cars' folders, a blank line, the
// parked cars' folders, a blank line, the ticked sceneries' folders, a blank line, the unticked
// ones, a blank line, then the settings file the save writes.
std::string formatSaveJournal(const Catalogue& catalogue);

// The choices of the journal in the game folder; nothing when there is none, or when the
// record holds no choices (one left by an older version).
std::optional<std::vector<std::string>> readSaveJournal(FileSystem& files,
                                                        const std::string& gameRoot);

// Makes the catalogue of a fresh start hold the journal's choices; options and preset captions
// go to target as the settings file's do. Cars and sceneries it does not name stay as they are.
void applySaveJournal(const std::vector<std::string>& journal, Catalogue& catalogue,
                      SettingsTarget& target);

} // namespace zelk
