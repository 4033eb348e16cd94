#pragma once

#include "catalogue/Catalogue.h"
#include "platform/FileSystem.h"
#include "save/BackupClock.h"
#include "save/SavePlan.h"
#include "save/UndoRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace zelk {

// Before a save's first change: keeps every game file the plan replaces or makes, where every
// car folder lies and what the front end registers, as the record that undoes the save; the
// history takes it when the save completes (recordAfterSave).
UndoRecord keepForUndo(const Catalogue& catalogue, FileSystem& files, const SavePlan& plan,
                       BackupClock& clock);

// The folders of the sceneries the front end registers, as the window last read it.
std::vector<std::string> registeredSceneryFolders(const Catalogue& catalogue);

// When the save completes: its record becomes the newest step of the history, the oldest beyond
// the limit dropped and nothing left to redo, with a note of what it left, so that an undo can
// tell what changed since.
void recordAfterSave(const Catalogue& catalogue, FileSystem& files,
                     const std::optional<UndoRecord>& record);

} // namespace zelk
