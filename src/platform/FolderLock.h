#pragma once

#include "platform/ByteFiles.h"

#include <optional>
#include <string>

namespace zelk {

// One save at a time per game folder: an advisory lock on the folder itself, so no file is
// left behind, released when dropped or when the process ends however it ends.
class FolderLock {
public:
    // The lock, or nothing when another process holds it. A disk that cannot lock at all gives
    // a lock that holds nothing: the save goes on as it always did.
    static std::optional<FolderLock> tryTake(const std::string& folder);

private:
    explicit FolderLock(FileHandle fd) : fd_(std::move(fd)) {}

    FileHandle fd_;
};

} // namespace zelk
