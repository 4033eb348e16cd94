#include "install/InstallFolders.h"

#include "platform/IoError.h"
#include "text/AsciiCase.h"

namespace zelk {
namespace {

void removeTree(FileSystem& files, const std::string& path) {
    for (const DirEntry& entry : files.list(path)) {
        const std::string inside = FileSystem::join(path, entry.name);
        if (entry.isDirectory) {
            removeTree(files, inside);
        } else {
            files.remove(inside);
        }
    }
    files.removeFolder(path);
}

} // namespace

std::string makeInstallFolder(FileSystem& files, const std::string& gameRoot) {
    for (int n = 1;; ++n) {
        const std::string path =
            FileSystem::join(gameRoot, kInstallFolderPrefix + std::to_string(n));
        if (!files.exists(path)) {
            files.createDirectory(path);
            return path;
        }
    }
}

void removeInstallFolder(FileSystem& files, const std::string& path) {
    try {
        removeTree(files, path);
    } catch (const IoError&) {
    }
}

void removeDeadInstalls(FileSystem& files, const std::string& gameRoot) {
    std::vector<DirEntry> entries;
    try {
        entries = files.list(gameRoot);
    } catch (const IoError&) {
        return; // the start-up's own scans report a folder that cannot be read
    }
    for (const DirEntry& entry : entries) {
        if (entry.isDirectory &&
            toAsciiUpper(entry.name).starts_with(toAsciiUpper(kInstallFolderPrefix))) {
            removeInstallFolder(files, FileSystem::join(gameRoot, entry.name));
        }
    }
}

} // namespace zelk
