#include "save/CareerRestore.h"

#include "catalogue/GameFolders.h"
#include "platform/IoError.h"
#include "platform/StagedFile.h"
#include "save/UndoFolder.h"
#include "save/UndoPlan.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <cerrno>

namespace zelk {

bool restoreCareer(FileSystem& files, Dialogs& dialogs, const std::string& gameRoot,
                   const KeptCareers& kept, const CareerVersion& version,
                   const std::vector<std::string>& registered, int undoSaves, BackupClock& clock) {
    const std::string prefix = gameRoot + "/";
    if (!kept.career.starts_with(prefix)) {
        showIoError(dialogs, IoError::fromErrno(EINVAL, kept.career).what());
        return false;
    }
    const StagedPaths paths =
        stagedPaths(files, kept.folder, names::kCareerFile, names::kCareerTemporary);
    UndoFolder undo(files, gameRoot);
    std::optional<UndoRecord> record;
    std::optional<StagedFile> staged;
    try {
        staged.emplace(files, paths.temporary, paths.target);
        files.copyInto(version.path, *staged);
        // The restore's own record, kept beside the last save's until the career is in place:
        // a restore that does not happen leaves that save's undo as it was.
        CarPlacesNow cars = carPlacesNow(files, gameRoot);
        const std::string when = clock.stampText();
        const std::string profile = kept.folder.substr(kept.folder.find_last_of('/') + 1);
        UndoDraft draft{when,
                        RecordedCommand::CareerRestore,
                        {kept.career.substr(prefix.size())},
                        std::move(cars.installed),
                        std::move(cars.parked),
                        registered,
                        {}};
        draft.step =
            StepSummary{RecordedCommand::CareerRestore, when, {}, {}, {}, {}, {profile}, {}};
        record = undo.prepare(draft);
        // The folder's sync waits for the batch, so that a failure tells whether the career
        // took its place.
        FolderSyncBatch syncs(files);
        staged->commit();
        syncs.close();
    } catch (const IoError& error) {
        showIoError(dialogs, error.what());
        if (!staged || !staged->committed()) {
            return false;
        }
    }
    // The career is back whatever follows; what follows decides which change Undo last save
    // takes back, and the player is told when it is not the restore.
    try {
        undo.commit({HistoryChange::Kind::NewStep, 0, record->generation, std::max(undoSaves, 1)},
                    registered);
    } catch (const IoError& error) {
        dialogs.messageBox("The career is back, but its record for Undo last save could not be "
                           "written completely: " +
                               std::string(error.what()) + ".",
                           kApplicationTitle, MessageIcon::Warning);
    }
    return true;
}

const CareerVersion* findCareerVersion(const KeptCareers& kept, const std::string& name) {
    for (const CareerVersion& version : kept.versions) {
        if (equalsIgnoringAsciiCase(version.name, name)) {
            return &version;
        }
    }
    return nullptr;
}

} // namespace zelk
