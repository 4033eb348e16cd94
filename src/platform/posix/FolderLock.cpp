/*
 * Locks a folder through a descriptor opened on the folder itself, without waiting. Nothing means
 * another holder has it; a lock with an empty handle means flock failed otherwise, and the caller
 * goes on unlocked.
 */
#include "platform/FolderLock.h"

#include "platform/IoError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace zelk {

std::optional<FolderLock> FolderLock::tryTake(const std::string& folder) {
    FileHandle fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        throw IoError::fromErrno(errno, folder);
    }
    if (::flock(static_cast<int>(fd.get()), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return std::nullopt;
        }
        // ENOLCK, EINVAL: the disk keeps no locks.
        return FolderLock(FileHandle());
    }
    return FolderLock(std::move(fd));
}

} // namespace zelk
