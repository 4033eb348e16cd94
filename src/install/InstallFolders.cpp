#include "install/InstallFolders.h"

#include "platform/IoError.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace zelk {
namespace {

constexpr const char* kMarkerText =
    "ZELK Manager unpacks add-ons in this folder while it installs them. The folder goes when "
    "the install ends, or at the manager's next start if the install was cut short.\r\n";

// The name as makeInstallFolder() spells it: the prefix in its letter case, then a number.
bool isInstallFolderName(std::string_view name) {
    const std::string_view prefix = kInstallFolderPrefix;
    if (!name.starts_with(prefix) || name.size() == prefix.size()) {
        return false;
    }
    const std::string_view number = name.substr(prefix.size());
    return std::all_of(number.begin(), number.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

std::string makeInstallFolder(FileSystem& files, const std::string& gameRoot) {
    for (int n = 1;; ++n) {
        const std::string path =
            FileSystem::join(gameRoot, kInstallFolderPrefix + std::to_string(n));
        if (!files.exists(path)) {
            files.createDirectory(path);
            OutputFile marker = files.createNew(FileSystem::join(path, kInstallMarkerFile));
            marker.write(kMarkerText);
            marker.close();
            return path;
        }
    }
}

void removeInstallFolder(FileSystem& files, const std::string& path) {
    try {
        files.removeTree(path, kInstallMarkerFile);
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
        if (!entry.isDirectory || entry.isLink || !isInstallFolderName(entry.name)) {
            continue;
        }
        const std::string folder = FileSystem::join(gameRoot, entry.name);
        if (files.isFileNotLink(FileSystem::join(folder, kInstallMarkerFile))) {
            removeInstallFolder(files, folder);
        } else {
            try {
                files.removeFolder(folder); // only ever an empty one
            } catch (const IoError&) {
            }
        }
    }
}

} // namespace zelk
