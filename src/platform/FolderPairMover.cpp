// Moving folders between two folders, each name checked against both in any letter case.
#include "platform/FileSystem.h"
#include "platform/IoError.h"
#include "platform/NativeFiles.h"
#include "text/AsciiCase.h"

#include <cerrno>

namespace zelk {

// Disks without a no-replace rename (ntfs-3g, exFAT, many SMB servers) move folders with a plain
// rename, which is one step, so a crash leaves the folder whole in one of its places.
void FileSystem::renameNoReplace(const std::string& from, const std::string& to) {
    if (faults_.renameFlagsMissing() || !native::renameNoReplace(from, to)) {
        native::moveFolderPlain(from, to);
    }
}

FolderPairMover::FolderPairMover(FileSystem& files, std::string first, std::string second)
    : FolderPairMover(files, first, files.upperCaseNames(first), second,
                      files.upperCaseNames(second)) {}

FolderPairMover::FolderPairMover(FileSystem& files, std::string first,
                                 std::unordered_multiset<std::string> firstUpperNames,
                                 std::string second,
                                 std::unordered_multiset<std::string> secondUpperNames)
    : files_(files), first_{std::move(first), std::move(firstUpperNames)},
      second_{std::move(second), std::move(secondUpperNames)} {}

void FolderPairMover::move(const std::string& name, bool toSecond) {
    Folder& source = toSecond ? first_ : second_;
    Folder& target = toSecond ? second_ : first_;
    const std::string from = FileSystem::join(source.path, name);
    const std::string to = FileSystem::join(target.path, name);
    files_.faults_.check(FileOperation::Move, from);
    const std::string upper = toAsciiUpper(name);
    if (target.upperNames.contains(upper)) {
        throw IoError::fromErrno(EEXIST, to);
    }
    files_.renameNoReplace(from, to);
    if (const auto it = source.upperNames.find(upper); it != source.upperNames.end()) {
        source.upperNames.erase(it);
    }
    target.upperNames.insert(upper);
}

} // namespace zelk
