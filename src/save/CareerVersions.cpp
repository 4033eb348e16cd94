/*
 * Gathers the versions of a profile's career that can be put back, and words them for the player.
 * keptCareers joins the copy in the last save's undo record with the stamped career backups, and
 * its result is what findCareerVersion searches and restoreCareer works from. profileFolderNamed
 * checks a name and turns it into the folder name that keptCareers expects. Files that cannot be
 * parsed still appear as versions, only without totals.
 */
#include "save/CareerVersions.h"

#include "catalogue/GameFolders.h"
#include "platform/PathsInside.h"
#include "platform/RegionalTime.h"
#include "save/StampedBackups.h"
#include "save/UndoFolder.h"
#include "text/AsciiCase.h"

#include <algorithm>

namespace zelk {
namespace {

CareerVersion versionAt(FileSystem& files, std::string name, std::string path,
                        const native::FileStamp& stamp) {
    // Has to come before the return, which moves path away.
    std::optional<CareerTotals> totals = careerTotals(files, path);
    // The values follow the field order of CareerVersion. The empty savedAt and the Save command
    // are defaults, which undoRecordVersion replaces with the record's own.
    return {std::move(name), std::move(path), {},    RecordedCommand::Save,
            stamp.size,      stamp.modified,  totals};
}

// The career the last save's record kept for this profile, if it kept one.
std::optional<CareerVersion> undoRecordVersion(FileSystem& files, const std::string& gameRoot,
                                               const std::string& careerPath) {
    UndoFolder folder(files, gameRoot);
    const std::optional<UndoRecord> record = folder.record();
    if (!record) {
        return std::nullopt;
    }
    for (const KeptFile& file : record->files) {
        // An entry with an empty kept has no copy to offer, so it is passed over even when its
        // path is the career's.
        if (!file.kept.empty() && equalsIgnoringAsciiCase(folder.gamePath(file.path), careerPath)) {
            const std::string path = folder.keptPath(file);
            const std::optional<native::FileStamp> stamp = files.stampOf(path);
            // The record can name a copy that is no longer on disk; there is then no version to
            // offer.
            if (!stamp) {
                return std::nullopt;
            }
            CareerVersion version = versionAt(files, kUndoRecordVersion, path, *stamp);
            version.savedAt = record->savedAt;
            version.command = record->command;
            return version;
        }
    }
    return std::nullopt;
}

} // namespace

KeptCareers keptCareers(FileSystem& files, const std::string& gameRoot,
                        const std::string& profileFolder) {
    const std::string folder =
        FileSystem::join(files.lookup(gameRoot, names::kProfilesFolder), profileFolder);
    KeptCareers kept;
    kept.folder = folder;
    kept.career = files.lookup(folder, names::kCareerFile);
    kept.totalsNow = careerTotals(files, kept.career);
    if (std::optional<CareerVersion> version = undoRecordVersion(files, gameRoot, kept.career)) {
        kept.versions.push_back(std::move(*version));
    }
    for (const std::string& name : stampedBackupNames(files, folder)) {
        const std::string path = FileSystem::join(folder, name);
        const std::optional<native::FileStamp> stamp = files.stampOf(path);
        // A backup that vanished after the folder was listed is left out of the count and the
        // bytes as well.
        if (!stamp) {
            continue;
        }
        ++kept.backupCount;
        kept.backupBytes += stamp->size;
        // Profile backups add to the count and bytes above but are not versions of the career.
        if (stampedBackupOriginal(name) == names::kCareerFile) {
            kept.versions.push_back(versionAt(files, name, path, *stamp));
        }
    }
    // Stable, so versions with equal times keep the order they were added in: the undo record's
    // copy, added first, stays ahead of a backup with the same time.
    std::stable_sort(
        kept.versions.begin(), kept.versions.end(),
        [](const CareerVersion& a, const CareerVersion& b) { return a.modified > b.modified; });
    return kept;
}

std::optional<std::string> profileFolderNamed(FileSystem& files, const std::string& gameRoot,
                                              const std::string& name) {
    // Refused before any lookup, since a separator, a colon or a dot name could lead somewhere
    // other than a direct child of the profiles folder.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\:") != std::string::npos) {
        return std::nullopt;
    }
    const std::string folder = files.lookup(files.lookup(gameRoot, names::kProfilesFolder), name);
    // A profile folder that is a link holds someone else's files, outside the game folder.
    if (!staysInside(gameRoot, relativeToGame(gameRoot, folder), EndsAt::Folder) ||
        !files.isDirectory(folder) ||
        !files.isFileNotLink(files.lookup(folder, names::kCareerFile))) {
        return std::nullopt;
    }
    // Gives the name as the lookup spelled it, which may differ in letter case from the one passed
    // in.
    return folder.substr(folder.find_last_of('/') + 1);
}

std::string totalsText(const std::optional<CareerTotals>& totals) {
    if (!totals) {
        return "cannot be read";
    }
    // Only exactly 1 takes the singular, so 1 and 0 give "1 car, 0 tracks".
    return std::to_string(totals->cars) + (totals->cars == 1 ? " car, " : " cars, ") +
           std::to_string(totals->tracks) + (totals->tracks == 1 ? " track" : " tracks");
}

std::string careerVersionText(const std::string& profileFolder, const CareerVersion& version) {
    return profileFolder + "'s career of " + regionalDateAndTimeOf(version.modified) + " (" +
           totalsText(version.totals) + ")";
}

} // namespace zelk
