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

// Takes the game folder one step back (an undo) or forward (a redo) through its history, as the
// plan says, as a save does: first its own record, so that the step can be taken the other way,
// then a journal that stays until the step completes, so that one cut short is completed at the
// next start; last, the history takes the step. Files in keep (of plan.changedSince) are left
// as they are. A failed car move is shown and the undo goes on, but it does not complete: its
// journal stays for the next run to move the car. A file that cannot be put back is shown in
// the error box and ends it, its journal kept.
UndoResult takeHistoryStep(FileSystem& files, Dialogs& dialogs, const std::string& gameRoot,
                           const UndoPlan& plan, const std::set<std::string>& keep,
                           BackupClock& clock, StepProgress& progress = unwatchedSteps());

// Removes the temporary of an undo's journal that a kill before its rename left (nothing reads
// it), under the caller's lock; a failure leaves it for the next time.
void removeUndoJournalTemporary(FileSystem& files, const std::string& gameRoot);

// Whether an undo was cut short since it began.
bool undoWasInterrupted(const FileSystem& files, const std::string& gameRoot);

inline constexpr const char* kCutShortUndoWaits =
    "The last undo of this game folder was cut short and waits to be completed. Start the "
    "manager, or run qxm undo, to complete it, or discard it with qxm undo --discard; nothing "
    "else changes the folder until then.";

inline constexpr const char* kCutShortUndoQuestion =
    "The last undo of this game folder was cut short. Complete it now (Yes: the game folder as "
    "it was before the save it undid), later (No: it is completed before anything else is "
    "changed), or, if it cannot be completed, discard it (the game folder stays as it is now, "
    "partly undone)?";

inline constexpr const char* kUndoCanBeCompleted =
    "The undo that was cut short can still be completed, which puts the game folder back as it "
    "was before the save it undid; discarding it could lose the game's own files that only its "
    "record keeps. Complete it (start the manager, or run qxm undo); nothing was discarded";

inline constexpr const char* kUndoDiscarded =
    "The undo that was cut short is discarded: the game folder stays as it is, partly undone. "
    "Look at it before you save.";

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

// Forgets the undo that was cut short, under the caller's lock of the folder: its journal and
// the record it prepared go, the folder stays as the undo left it and the last save's record
// as it is. Only for an undo that cannot be completed (its record damaged, a kept file gone):
// one that can be is refused (a Refusal, kUndoCanBeCompleted), changing nothing.
void discardInterruptedUndo(FileSystem& files, const std::string& gameRoot);

} // namespace zelk
