/*
 * Recognises stamped backups by name alone and finds them, or their leftover temporaries, in a
 * folder. Both listings rely on stampedBackupOriginal, skip directories and links, and return
 * nothing when the folder is not a directory.
 */
#include "save/StampedBackups.h"

#include "catalogue/GameFolders.h"
#include "text/AsciiCase.h"

#include <string_view>

namespace zelk {

std::string stampedBackupOriginal(const std::string& backupName) {
    const std::string upper = toAsciiUpper(backupName);
    for (const auto& [base, original] :
         {std::pair{"CAREER", names::kCareerFile}, std::pair{"PROFILE", names::kProfileFile}}) {
        const std::string_view prefix = base;
        // At least one character must stand between prefix and extension: "Career.bak" has exactly
        // 6 + 4 characters and is refused, while "Career1.bak" passes. What the stamp contains is
        // not checked.
        if (upper.size() > prefix.size() + 4 && upper.starts_with(prefix) &&
            upper.ends_with(".BAK")) {
            return original;
        }
    }
    return {};
}

std::vector<std::string> stampedBackupNames(FileSystem& files, const std::string& folder) {
    std::vector<std::string> names;
    if (!files.isDirectory(folder)) {
        return names;
    }
    for (const DirEntry& entry : files.list(folder)) {
        if (!entry.isDirectory && !entry.isLink && !stampedBackupOriginal(entry.name).empty()) {
            names.push_back(entry.name);
        }
    }
    return names;
}

std::vector<std::string> stampedBackupTemporaries(FileSystem& files, const std::string& folder) {
    std::vector<std::string> paths;
    if (!files.isDirectory(folder)) {
        return paths;
    }
    for (const DirEntry& entry : files.list(folder)) {
        const std::string_view name = entry.name;
        // The length test comes first because size() - 4 would wrap around for a shorter name.
        if (!entry.isDirectory && !entry.isLink && name.size() > 4 &&
            toAsciiUpper(std::string(name.substr(name.size() - 4))) == ".NEW" &&
            !stampedBackupOriginal(std::string(name.substr(0, name.size() - 4))).empty()) {
            paths.push_back(FileSystem::join(folder, entry.name));
        }
    }
    return paths;
}

} // namespace zelk
