#pragma once

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/StepProgress.h"
#include "save/BackupClock.h"
#include "save/UndoPlan.h"

#include <set>
#include <string>

namespace zelk {

enum class UndoResult { Completed, Failed, NothingUndone };

// Puts the game folder back as the plan says, as a save does: first its own record, so that
// the undo can itself be undone, then a journal that stays until the undo completes, so that
// one cut short is completed at the next start. Files in keep (of plan.changedSince) are left
// as they are. A failed car move is shown and the undo goes on, but it does not complete: its
// journal stays for the next run to move the car. A file that cannot be put back is shown in
// the error box and ends it, its journal kept.
UndoResult undoLastSave(FileSystem& files, Dialogs& dialogs, const std::string& gameRoot,
                        const UndoPlan& plan, const std::set<std::string>& keep, BackupClock& clock,
                        StepProgress& progress = unwatchedSteps());

// Whether an undo was cut short since it began.
bool undoWasInterrupted(const FileSystem& files, const std::string& gameRoot);

inline constexpr const char* kCutShortUndoWaits =
    "The last undo of this game folder was cut short and waits to be completed. Start the "
    "manager, or run qxm undo, to complete it; nothing else changes the folder until then.";

inline constexpr const char* kUndoCompleted =
    "The last undo was cut short. It is now complete: the game folder is as it was before the "
    "save it undid.";

inline constexpr const char* kUndoNotCompleted =
    "The undo is not complete: a car folder could not be moved back. Close what holds it, then "
    "start the manager again or run qxm undo to complete it.";

inline constexpr const char* kUndoCannotBeCompleted =
    "The last undo was cut short, and the record it was putting back has been replaced since: it "
    "cannot be completed. The game folder stays as it is; look at it before you save.";

// Completes the undo that was cut short with the choices its journal kept, under the caller's
// lock of the folder; says so in a message, or why it could not.
void completeInterruptedUndo(FileSystem& files, Dialogs& dialogs, const std::string& gameRoot);

} // namespace zelk
