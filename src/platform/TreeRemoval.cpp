// Removing a folder and all it holds, never through a link and never onto another disk.
#include "platform/FileSystem.h"
#include "platform/IoError.h"
#include "platform/NativeFiles.h"

#include <algorithm>
#include <cerrno>

namespace zelk {

// Takes the top folder's volume once and hands it down a depth-first walk that empties each folder
// before removing it. A failure throws midway, and what is already gone stays gone.
void FileSystem::removeTree(const std::string& path, std::string_view last) {
    const std::optional<native::Identity> top = native::identityOf(path);
    if (native::entryKindOf(path) != native::Kind::Folder || !top) {
        throw IoError::fromErrno(ENOTDIR, path);
    }
    removeTreeOnVolume(path, top->volume, last);
}

void FileSystem::removeTreeOnVolume(const std::string& path, std::uint64_t volume,
                                    std::string_view last) {
    std::vector<DirEntry> entries = list(path);
    // Should a sibling fail to go, the entry named last is still there.
    std::stable_partition(entries.begin(), entries.end(),
                          [&](const DirEntry& entry) { return entry.name != last; });
    for (const DirEntry& entry : entries) {
        const std::string inside = join(path, entry.name);
        // Asked before isDirectory, which is also true for a link to a folder: the other order
        // would empty the link's target.
        if (entry.isLink) {
            faults_.check(FileOperation::Remove, inside);
            native::removeLink(inside, entry.isDirectory);
        } else if (entry.isDirectory) {
            const std::optional<native::Identity> identity = native::identityOf(inside);
            // A disk mounted inside the tree is caught here, before its contents are touched.
            if (!identity || identity->volume != volume) {
                throw IoError::fromErrno(EXDEV, inside);
            }
            // Only the top level holds a name back.
            removeTreeOnVolume(inside, volume, {});
        } else {
            remove(inside);
        }
    }
    removeFolder(path);
}

} // namespace zelk
