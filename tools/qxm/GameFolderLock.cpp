#include "qxm/GameFolderLock.h"

#include "platform/IoError.h"
#include "platform/RunningPrograms.h"
#include "save/SaveGuard.h"

namespace zelk::qxm {

std::optional<std::string> takeGameFolderLock(const std::string& gameRoot,
                                              std::optional<FolderLock>& lock, FolderWrite write) {
    const bool save = write == FolderWrite::Save;
    if (const std::optional<std::string> program = runningProgramIn(gameRoot)) {
        return save ? gameRunningText(*program) : gameRunningInstallText(*program);
    }
    try {
        lock = FolderLock::tryTake(gameRoot);
    } catch (const IoError& error) {
        return std::string(error.what()) + ".";
    }
    if (!lock) {
        FileSystem files;
        return folderHeldText(files, gameRoot, write);
    }
    return std::nullopt;
}

} // namespace zelk::qxm
