#include "save/CutShortBackups.h"

#include "catalogue/GameFolders.h"
#include "save/SameContent.h"
#include "save/StampedBackups.h"
#include "save/UndoFolder.h"
#include "text/AsciiCase.h"

namespace zelk {

CutShortBackups cutShortBackups(FileSystem& files, const std::string& gameRoot,
                                const UndoRecord& record, std::vector<ProfileFiles> profiles) {
    UndoFolder folder(files, gameRoot);
    // A stamped backup in a folder the save keeps backups in that was not there before it is
    // one the save made: the record lists those that were.
    for (ProfileFiles& profile : profiles) {
        const std::string relative = relativeToGame(gameRoot, profile.folder);
        for (const std::string& name : stampedBackupNames(files, profile.folder)) {
            if (record.backupsBefore.contains(relative + "/" + name)) {
                continue;
            }
            const std::string original = stampedBackupOriginal(name);
            std::string& made = equalsIgnoringAsciiCase(original, names::kCareerFile)
                                    ? profile.careerBackupMade
                                    : profile.profileBackupMade;
            if (made.empty()) {
                made = FileSystem::join(profile.folder, name);
            }
        }
    }
    CutShortBackups done{std::move(profiles), {}};
    // The record keeps, of the backups that were there, exactly those the save was to trash.
    for (const KeptFile& file : record.files) {
        const std::string path = folder.gamePath(file.path);
        if (record.backupsBefore.contains(file.path) && !file.kept.empty() &&
            files.isFileNotLink(path) && sameContent(files, folder.keptPath(file), path)) {
            done.overLimit.push_back(path);
        }
    }
    return done;
}

} // namespace zelk
