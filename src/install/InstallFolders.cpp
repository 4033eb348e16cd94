/*
 * Makes, finds and removes the temporary folders that installs unpack into. makeInstallFolder()
 * creates a numbered folder and at once puts the marker in it; the other functions list the game
 * folder for such names and then look for the marker. A folder with the marker is removed with its
 * contents, one without it only if empty, so the marker has to be there before anything is
 * unpacked.
 */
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
    // The bare prefix is refused here because all_of() is true for an empty range and would accept
    // it as a number.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) {
        return false;
    }
    const std::string_view number = name.substr(prefix.size());
    return std::all_of(number.begin(), number.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The folders of the game folder named as install folders are, links left out.
std::vector<std::string> installFolderCandidates(FileSystem& files, const std::string& gameRoot) {
    // Stays empty when the game folder cannot be listed, so callers then see no install folder
    // rather than an error.
    std::vector<std::string> folders;
    try {
        for (const DirEntry& entry : files.list(gameRoot)) {
            if (entry.isDirectory && !entry.isLink && isInstallFolderName(entry.name)) {
                folders.push_back(FileSystem::join(gameRoot, entry.name));
            }
        }
    } catch (const IoError&) {
        // the start-up's own scans report a folder that cannot be read
    }
    return folders;
}

bool hasMarker(FileSystem& files, const std::string& folder) {
    return files.isFileNotLink(FileSystem::join(folder, kInstallMarkerFile));
}

} // namespace

std::string makeInstallFolder(FileSystem& files, const std::string& gameRoot) {
    // Takes the lowest number not in use: with 1 and 2 present, the new folder ends in 3. Errors
    // from creating the folder or its marker reach the caller.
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
    // A failure is swallowed so that the caller can carry on; a folder that keeps its marker is
    // found again by removeDeadInstalls().
    try {
        files.removeTree(path, kInstallMarkerFile);
    } catch (const IoError&) {
    }
}

bool installFolderIn(FileSystem& files, const std::string& gameRoot) {
    const std::vector<std::string> folders = installFolderCandidates(files, gameRoot);
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& folder) { return hasMarker(files, folder); });
}

void removeDeadInstalls(FileSystem& files, const std::string& gameRoot) {
    // The candidates are collected before the first removal, so the listing is not changed while
    // it is read. Each failure is caught per folder, and the rest still get their turn.
    for (const std::string& folder : installFolderCandidates(files, gameRoot)) {
        if (hasMarker(files, folder)) {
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
