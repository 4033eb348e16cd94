#include "save/CareerRestore.h"

#include "catalogue/GameFolders.h"
#include "platform/IoError.h"
#include "platform/StagedFile.h"
#include "save/UndoFolder.h"
#include "save/UndoPlan.h"
#include "text/AsciiCase.h"

#include <cerrno>

namespace zelk {

bool restoreCareer(FileSystem& files, Dialogs& dialogs, const std::string& gameRoot,
                   const KeptCareers& kept, const CareerVersion& version,
                   const std::vector<std::string>& registered, BackupClock& clock) {
    const std::string prefix = gameRoot + "/";
    if (!kept.career.starts_with(prefix)) {
        showIoError(dialogs, IoError::fromErrno(EINVAL, kept.career).what());
        return false;
    }
    try {
        const StagedPaths paths = stagedPaths(files, kept.folder, names::kCareerFile, "Career.new");
        StagedFile staged(files, paths.temporary, paths.target);
        files.copyInto(version.path, staged);
        // Complete on disk before the record is replaced: the record may hold the version.
        staged.finish();

        CarPlacesNow cars = carPlacesNow(files, gameRoot);
        UndoFolder undo(files, gameRoot);
        const UndoRecord record = undo.prepare({clock.stampText(),
                                                {kept.career.substr(prefix.size())},
                                                std::move(cars.installed),
                                                std::move(cars.parked),
                                                registered,
                                                {}});
        undo.commit();
        staged.commit();
        undo.writeAfter(undo.stampsNow(record, registered));
        return true;
    } catch (const IoError& error) {
        showIoError(dialogs, error.what());
        return false;
    }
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
