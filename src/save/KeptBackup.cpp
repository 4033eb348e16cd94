/*
 * Finds an unused backup name and puts a staged file in place of an old one, keeping the old
 * content first if asked.
 */
#include "save/KeptBackup.h"

#include "platform/IoError.h"

#include <string_view>

namespace zelk {
namespace {

std::string fileNameSafe(std::string text) {
    constexpr std::string_view kNotInFileNames = "\\/:*?\"<>|";
    for (char& c : text) {
        if (kNotInFileNames.find(c) != std::string_view::npos) {
            c = '-';
        }
    }
    return text;
}

} // namespace

std::string freeBackupName(const FileSystem& files, const std::string& folder,
                           const std::string& base, const std::string& stamp) {
    // The stamp alone is cleaned, not the base: "Career" with the stamp "14/12/2024 10:32" gives
    // "Career14-12-2024 10-32.bak", then "Career14-12-2024 10-32_2.bak" if that is taken.
    const std::string stem = base + fileNameSafe(stamp);
    std::string name = stem + ".bak";
    for (int counter = 2; files.exists(files.lookup(folder, name)); ++counter) {
        name = stem + "_" + std::to_string(counter) + ".bak";
    }
    return FileSystem::join(folder, name);
}

void replaceKeepingBackup(FileSystem& files, StagedFile& staged, const std::string& oldFile,
                          const std::string& backup) {
    // Comes before the backup, so a failure here leaves no backup behind.
    staged.finish();
    if (!backup.empty()) {
        try {
            files.link(oldFile, backup);
        } catch (const IoError&) {
            // If the copy fails too, its error leaves before the commit and the old file keeps its
            // place.
            files.copy(oldFile, backup);
        }
    }
    staged.commit();
}

} // namespace zelk
