/*
 * Either gives the reason why a command may not start or leaves the folder's lock in the caller's
 * variable, which has to outlive the writing.
 */
#include "qxm/GameFolderLock.h"

#include "platform/IoError.h"
#include "platform/RunningPrograms.h"
#include "save/SaveGuard.h"
#include "save/UndoCommand.h"

namespace zelk::qxm {

std::optional<std::string> takeGameFolderLock(const std::string& gameRoot,
                                              std::optional<FolderLock>& lock, FolderWrite write,
                                              bool undoing) {
    const bool save = write == FolderWrite::Save;
    if (const std::optional<std::string> program = runningProgramIn(gameRoot)) {
        return save ? gameRunningText(*program) : gameRunningInstallText(*program);
    }
    try {
        lock = FolderLock::tryTake(gameRoot);
    } catch (const IoError& error) {
        return std::string(error.what()) + ".";
    }
    FileSystem files;
    if (!lock) {
        return folderHeldText(files, gameRoot, write);
    }
    // Asked only with the lock in hand, so that an undo still running elsewhere is not taken for
    // one cut short. The refusal gives the lock back.
    if (!undoing && undoWasInterrupted(files, gameRoot)) {
        lock.reset();
        return std::string(kCutShortUndoWaits);
    }
    return std::nullopt;
}

} // namespace zelk::qxm
