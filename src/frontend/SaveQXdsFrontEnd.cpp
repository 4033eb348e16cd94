#include "frontend/SaveQXdsFrontEnd.h"

#include "catalogue/GameFolders.h"
#include "frontend/FrontEndDatabase.h"
#include "frontend/Registration.h"
#include "frontend/RuntimeScript.h"
#include "gametable/GameTableReader.h"
#include "platform/IoError.h"
#include "platform/StagedFile.h"
#include "platform/TextLines.h"

#include <cerrno>

namespace zelk {
namespace {

// The backup every rewrite starts from: the game's own file as it was before the first save.
// It is made once, whole or not at all, and never refreshed.
std::string backupOf(FileSystem& files, const std::string& frontEnd, const char* gameFile,
                     const char* backupName) {
    const std::string existing = files.lookup(frontEnd, backupName);
    if (files.exists(existing)) {
        return existing;
    }
    const std::string backup = FileSystem::join(frontEnd, backupName);
    files.copy(files.lookup(frontEnd, gameFile), backup);
    return backup;
}

} // namespace

FrontEndOutcome SaveQXdsFrontEnd(const Catalogue& catalogue, FileSystem& files, Dialogs& dialogs) {
    const std::string frontEnd = files.lookup(catalogue.gameRoot, names::kFrontEndFolder);
    if (!files.isDirectory(frontEnd)) {
        throw IoError::fromErrno(ENOENT, frontEnd);
    }
    checkRegistrable(catalogue);
    const std::string databaseBackup =
        backupOf(files, frontEnd, names::kFrontEndDatabase, names::kFrontEndDatabaseBackup);
    const std::string scriptBackup =
        backupOf(files, frontEnd, names::kFrontEndScript, names::kFrontEndScriptBackup);

    StagedFile newScript(files, FileSystem::join(frontEnd, names::kFrontEndScriptTemporary),
                         FileSystem::join(frontEnd, names::kFrontEndScript));
    if (!rebuildRuntimeScript(readTextLines(files, scriptBackup), catalogue, newScript.output())) {
        dialogs.messageBox("The front-end script " + scriptBackup +
                               " has no place for add-on sceneries. No scenery was registered.",
                           kApplicationTitle, MessageIcon::Warning);
        return FrontEndOutcome::NoPlaceForAddOns;
    }
    newScript.finish();

    StagedFile newDatabase(files, FileSystem::join(frontEnd, names::kFrontEndDatabaseTemporary),
                           FileSystem::join(frontEnd, names::kFrontEndDatabase));
    {
        GameTableReader backup(files, databaseBackup);
        rebuildFrontEndDatabase(backup, newDatabase.output(), catalogue);
    }
    newDatabase.finish();

    newScript.commit();
    newDatabase.commit();
    return FrontEndOutcome::Rewritten;
}

} // namespace zelk
