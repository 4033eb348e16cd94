#pragma once

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "save/BackupClock.h"
#include "save/CareerVersions.h"

#include <string>
#include <vector>

namespace zelk {

// Puts a kept version back as a profile's career file, under the caller's lock of the game
// folder. The version is written whole beside the career first; then the career it replaces is
// kept as the record that undoes the restore ("Undo last save" puts it back), and the new one
// takes its name in one rename. registered: the sceneries the front end registers now. A
// failure is shown in the error box; false then, and the career is as it was.
bool restoreCareer(FileSystem& files, Dialogs& dialogs, const std::string& gameRoot,
                   const KeptCareers& kept, const CareerVersion& version,
                   const std::vector<std::string>& registered, BackupClock& clock);

// The version of kept that goes by name ("undo" or a backup's file name, in any letter case).
const CareerVersion* findCareerVersion(const KeptCareers& kept, const std::string& name);

} // namespace zelk
