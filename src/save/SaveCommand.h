#pragma once

#include "catalogue/Catalogue.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/StepProgress.h"
#include "save/BackupClock.h"

namespace zelk {

// NothingSaved: the save stopped before its first change (a read-only game file, a journal
// that could not be written, a start-up that could not read what the save would rewrite).
enum class SaveResult { Completed, Failed, NothingSaved };

// The save command once the list ticks are in the catalogue: moves the car folders between
// installed and parked, then rewrites the front end, the ticked profiles and the settings file.
// A failed move is a warning and the moves go on, but a save whose every move failed has
// failed; an input/output failure of a later step is shown in the error box and ends the
// command there. While it runs, a record in the game
// folder tells a later start that a save was cut short, with the choices to complete it; it
// stays until a save completes. progress hears of each move and each file as it begins.
SaveResult SaveAll(Catalogue& catalogue, FileSystem& files, Dialogs& dialogs, BackupClock& clock,
                   StepProgress& progress = unwatchedSteps());

// After a completed save, which marks what it set aside: the catalogue without those entries,
// as a scan of the folder now finds it.
void forgetSetAside(Catalogue& catalogue);

// Whether a save was cut short (by a crash, a kill or a power cut) since the last one ended.
bool saveWasInterrupted(const FileSystem& files, const std::string& gameRoot);

// Forgets the choices of a save that was cut short: the folder stays as it is.
void discardInterruptedSave(FileSystem& files, const std::string& gameRoot);

inline constexpr const char* kSaveCutShort =
    "The last save was cut short before it completed, so some cars, sceneries or profiles may "
    "not be as you chose them.";

// Tells the player that the last save was cut short, and how to complete it: with the choices
// its journal kept, or by saving again where it kept none.
void showInterruptedSave(Dialogs& dialogs, bool choicesKept);

} // namespace zelk
