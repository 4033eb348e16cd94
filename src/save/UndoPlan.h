#pragma once

#include "platform/FileSystem.h"
#include "save/UndoHistory.h"
#include "save/UndoRecord.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zelk {

struct UndoMove {
    std::string folder;
    bool toParked = false;
};

// A folder the step put in the trash, and where the trash keeps it now.
struct FromTrash {
    std::string path;
    native::TrashedItem item;
};

// What an undo will do, computed before anything changes, from the record and the folder as it
// is now; the undo runs this plan, so what its review shows is what it does. Paths are relative
// to the game folder.
struct UndoPlan {
    Direction direction = Direction::Undo;
    UndoRecord record;
    // The command of the last step, after which the changed files changed.
    RecordedCommand lastStep = RecordedCommand::Save;
    std::vector<UndoMove> moves;
    std::vector<FromTrash> fromTrash;       // set aside by the step: back where they lay
    std::vector<std::string> toTrash;       // brought back by the step: to the trash again
    std::string toTrashRefused;             // why the trash cannot take one of them
    std::vector<std::string> restores;      // put back from their kept versions
    std::vector<std::string> removals;      // made by the save: the first-run and stamped backups
    std::vector<std::string> registering;   // sceneries the save unregistered
    std::vector<std::string> unregistering; // sceneries the save registered
    // Files rewritten after the save: undoing puts back the version before the save over them.
    std::vector<std::string> changedSince;
    // No note of what the last step left (rumm.undo/history.txt holds none): changedSince names
    // every file the undo rewrites or removes, since any of them may have changed.
    bool changesUnknown = false;
    std::vector<std::string> carNotes; // car folders the undo cannot put back, or leaves
    // Folders set aside that the trash no longer holds, or whose place another folder took.
    std::vector<std::string> trashNotes;
    // Where the cars lie now, as the undo's own record keeps them.
    std::vector<std::string> installedNow;
    std::vector<std::string> parkedNow;
    std::vector<std::string> registeredNow;

    bool empty() const {
        return moves.empty() && fromTrash.empty() && toTrash.empty() && restores.empty() &&
               removals.empty();
    }
};

// The car folders as they lie now, installed and parked.
struct CarPlacesNow {
    std::vector<std::string> installed;
    std::vector<std::string> parked;
};
CarPlacesNow carPlacesNow(FileSystem& files, const std::string& gameRoot);

inline constexpr const char* kDamagedRecord =
    "The undo record in rumm.undo is damaged, or leads out of the game folder, so the saves "
    "cannot be undone or redone; nothing was changed. The next save makes a new record";

// Nothing when the game folder holds no step to undo (or to redo); a Refusal (kDamagedRecord)
// when the history or the record cannot be used. Reads the record's kept files to tell which
// differ from the game's; an IoError when one cannot be read.
std::optional<UndoPlan> planUndo(FileSystem& files, const std::string& gameRoot,
                                 Direction direction = Direction::Undo);

// A changed file in the player's words, with what undoing it costs: "Anna's career changed after
// the save; undoing puts back the career of 14 Dec 10:32 and loses the races since." A file the
// player keeps is said to stay as it is.
std::string changedSinceText(const UndoPlan& plan, const std::string& path, bool kept = false);

} // namespace zelk
