#pragma once

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "save/BackupClock.h"
#include "save/CareerVersions.h"

#include <string>
#include <vector>

namespace zelk {

// Puts a kept version back as a profile's career file, under the caller's lock of the game
// folder. The version is written whole beside the career, and the career it replaces is kept
// in a record prepared beside the last save's; the new career takes its name in one rename, and
// only then does that record become the one "Undo last save" takes back. registered: the
// sceneries the front end registers now. True when the career is back, whatever failed after
// it (told in a warning); false, with the failure in the error box, when the career is as it
// was and the last save's record with it. The history keeps at most undoSaves steps to undo.
bool restoreCareer(FileSystem& files, Dialogs& dialogs, const std::string& gameRoot,
                   const KeptCareers& kept, const CareerVersion& version,
                   const std::vector<std::string>& registered, int undoSaves, BackupClock& clock);

// The version of kept that goes by name ("undo" or a backup's file name, in any letter case).
const CareerVersion* findCareerVersion(const KeptCareers& kept, const std::string& name);

} // namespace zelk
