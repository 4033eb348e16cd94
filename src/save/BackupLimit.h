#pragma once

#include "catalogue/Catalogue.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "save/ProfileUpdate.h"
#include "save/UndoRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace zelk {

// The stamped backups that go to the trash once the save has made its own, so that no file of
// a profile the save updates keeps more backups than the player's limit: oldest first, and
// only backups that the saves made and that are still as they were made. None without a limit.
std::vector<std::string> backupsOverLimit(const Catalogue& catalogue, FileSystem& files,
                                          const std::vector<ProfileFiles>& profiles);

// Moves each backup to the system's trash. Those that cannot go stay where they are, named in
// one warning: the save itself goes on.
void trashBackups(FileSystem& files, Dialogs& dialogs, const std::vector<std::string>& paths);

// The limit takes only backups the list names: a damaged list takes none, and the player is
// told, once a save that updates profiles writes the list anew.
void warnOfADamagedMadeBackupsList(const Catalogue& catalogue, FileSystem& files, Dialogs& dialogs,
                                   const std::vector<ProfileFiles>& profiles);

// Adds the backups the save made to the list of those the saves made. A backup gone or changed
// leaves the list, unless the last save's record keeps it, for its undo puts it back.
void noteMadeBackups(FileSystem& files, const std::string& gameRoot,
                     const std::vector<std::string>& madeNow,
                     const std::optional<UndoRecord>& record);

} // namespace zelk
