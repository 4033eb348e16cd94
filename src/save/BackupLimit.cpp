/*
 * Picks the stamped backups beyond the player's limit, moves them to the trash and keeps up the
 * list of backups the saves made. That list, reached through UndoFolder, ties the functions
 * together: backupsOverLimit chooses from it, and noteMadeBackups prunes it and appends new
 * entries at its end. An entry stands for a file on disk only while the file's stamp equals the
 * listed one, so a backup changed since then is not chosen. Listed paths are matched without
 * regard to ASCII letter case.
 */
#include "save/BackupLimit.h"

#include "catalogue/GameFolders.h"
#include "catalogue/ShownGamePath.h"
#include "platform/IoError.h"
#include "save/StampedBackups.h"
#include "save/UndoFolder.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace zelk {
namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1); // npos + 1: the whole path
}

} // namespace

std::vector<std::string> backupsOverLimit(const Catalogue& catalogue, FileSystem& files,
                                          const std::vector<ProfileFiles>& profiles) {
    std::vector<std::string> over;
    const int limit = catalogue.options.backupsToKeep;
    if (limit <= 0 || profiles.empty()) {
        return over;
    }
    const std::string& root = catalogue.gameRoot;
    // The made backups by their folder, so that each profile looks at its own.
    std::unordered_map<std::string, std::vector<MadeBackup>> madeByFolder;
    for (MadeBackup& made : UndoFolder(files, root).madeBackups()) {
        // The upper-case folder is the key on both sides, here and in the find below, so an entry
        // meets its profile even when the two spell the folder differently.
        madeByFolder[toAsciiUpper(folderOf(made.path))].push_back(std::move(made));
    }
    // Leaves room for the backup this save adds to each file. With a limit of 3 and three backups
    // present, 3 + 1 - 3 sends one away; with backups switched off, 3 + 0 - 3 sends none.
    const int made = catalogue.options.makeBackups ? 1 : 0;
    for (const ProfileFiles& profile : profiles) {
        const auto ours = madeByFolder.find(toAsciiUpper(relativeToGame(root, profile.folder)));
        if (ours == madeByFolder.end()) {
            continue;
        }
        const std::vector<std::string> names = stampedBackupNames(files, profile.folder);
        for (const char* original : {names::kCareerFile, names::kProfileFile}) {
            std::map<std::string, std::string> present; // by the name in upper case
            for (const std::string& name : names) {
                if (stampedBackupOriginal(name) == original) {
                    present.emplace(toAsciiUpper(name), name);
                }
            }
            // Every stamped backup of the file counts, listed or not, but only listed ones can be
            // chosen, so a profile may stay over its limit. The cast keeps the sum signed: below
            // the limit it is negative and the loop does not run, where an unsigned one would wrap
            // to a huge number.
            auto excess = static_cast<long>(present.size()) + made - limit;
            // Going from the front takes the oldest first, because noteMadeBackups appends and
            // keeps the order of the rest.
            for (auto backup = ours->second.begin(); backup != ours->second.end() && excess > 0;
                 ++backup) {
                const auto found = present.find(toAsciiUpper(nameOf(backup->path)));
                if (found == present.end()) {
                    continue;
                }
                const std::string path = FileSystem::join(profile.folder, found->second);
                // A file that is gone has no stamp and so compares unequal, like one that changed.
                // Neither lowers the excess, and the search moves on to the next entry.
                if (files.stampOf(path) == backup->stamp) {
                    over.push_back(path);
                    // Without this, a second entry of the same name would choose the file twice
                    // and use up the excess.
                    present.erase(found);
                    --excess;
                }
            }
        }
    }
    return over;
}

void trashBackups(FileSystem& files, Dialogs& dialogs, const std::vector<std::string>& paths) {
    std::size_t failed = 0;
    std::string reason;
    for (const std::string& path : paths) {
        // Caught for each file, so that one failure does not hold back the rest. The warning gives
        // the number of failures but only the last reason.
        try {
            if (files.isFileNotLink(path)) {
                files.moveToTrash(path);
            }
        } catch (const IoError& error) {
            ++failed;
            reason = error.what();
        }
    }
    if (failed > 0) {
        dialogs.messageBox(std::to_string(failed) +
                               (failed == 1 ? " old backup copy over the limit could not go"
                                            : " old backup copies over the limit could not go") +
                               " to the trash, so they stay where they are: " + reason + ".",
                           kApplicationTitle, MessageIcon::Warning);
    }
}

void warnOfADamagedMadeBackupsList(const Catalogue& catalogue, FileSystem& files, Dialogs& dialogs,
                                   const std::vector<ProfileFiles>& profiles) {
    // backupsOverLimit looks at the list under these same two conditions; otherwise a damaged list
    // changes nothing about what goes to the trash.
    if (catalogue.options.backupsToKeep > 0 && !profiles.empty() &&
        UndoFolder(files, catalogue.gameRoot).madeBackupsDamaged()) {
        dialogs.messageBox("The list of the backup copies the saves made (" +
                               shownGamePath("rumm.undo/backups.txt") +
                               ") is damaged, so no older backup copy goes to the trash: only "
                               "those the saves are known to have made ever do. The list starts "
                               "again with this save's copies.",
                           kApplicationTitle, MessageIcon::Warning);
    }
}

void noteMadeBackups(FileSystem& files, const std::string& gameRoot,
                     const std::vector<std::string>& madeNow,
                     const std::optional<UndoRecord>& record) {
    UndoFolder folder(files, gameRoot);
    const std::vector<MadeBackup> before = folder.madeBackups();
    if (before.empty() && madeNow.empty()) {
        return;
    }
    std::set<std::string> keptByRecord;
    if (record) {
        for (const KeptFile& file : record->files) {
            if (!file.kept.empty()) {
                keptByRecord.insert(toAsciiUpper(file.path));
            }
        }
    }
    std::vector<MadeBackup> still;
    for (const MadeBackup& made : before) {
        const std::optional<native::FileStamp> stamp = files.stampOf(folder.gamePath(made.path));
        // The record counts only for a backup that is gone. One that is present with another stamp
        // leaves the list even if the record keeps a copy.
        if (stamp ? *stamp == made.stamp : keptByRecord.contains(toAsciiUpper(made.path))) {
            still.push_back(made);
        }
    }
    for (const std::string& path : madeNow) {
        const std::string relative = relativeToGame(gameRoot, path);
        // Later calls compare the file with this stamp, so the backup must have its final content
        // by now.
        const std::optional<native::FileStamp> stamp = files.stampOf(path);
        // A save completing one cut short after the list was written names its backups again.
        const bool listed = std::any_of(still.begin(), still.end(), [&](const MadeBackup& made) {
            return equalsIgnoringAsciiCase(made.path, relative);
        });
        if (!relative.empty() && stamp && !listed) {
            still.push_back({relative, *stamp});
        }
    }
    if (still != before) {
        folder.writeMadeBackups(still);
    }
}

} // namespace zelk
