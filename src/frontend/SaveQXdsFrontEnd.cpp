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
void keepFirstVersion(FileSystem& files, const StagedPaths& gameFile, const std::string& backup) {
    if (!files.exists(backup)) {
        files.copy(gameFile.existing, backup);
    }
}

// A game update replaced the game's file since the last save: the old first-run copy keeps its
// dated name (made by copying, so that the first-run copy is never without its name), then the
// updated file becomes the first-run copy.
void takeAsFirstVersion(FileSystem& files, const std::string& folder, const StagedPaths& gameFile,
                        const std::string& backup, const char* temporaryName,
                        const std::string& keptAs) {
    if (keptAs.empty()) {
        return;
    }
    if (!files.exists(keptAs)) {
        files.copy(backup, keptAs);
    }
    StagedFile taken(files, FileSystem::join(folder, temporaryName), backup);
    files.copyInto(gameFile.existing, taken);
    taken.commit();
}

} // namespace

FrontEndFiles frontEndFiles(const FileSystem& files, const std::string& gameRoot) {
    const std::string folder = files.lookup(gameRoot, names::kFrontEndFolder);
    return {folder,
            stagedPaths(files, folder, names::kFrontEndScript, names::kFrontEndScriptTemporary),
            stagedPaths(files, folder, names::kFrontEndDatabase, names::kFrontEndDatabaseTemporary),
            files.lookup(folder, names::kFrontEndScriptBackup),
            files.lookup(folder, names::kFrontEndDatabaseBackup)};
}

void SaveQXdsFrontEnd(const Catalogue& catalogue, FileSystem& files, Dialogs& dialogs,
                      const FrontEndFiles& frontEnd, const NewFrontEndFiles& beforeReplacing) {
    if (!files.isDirectory(frontEnd.folder)) {
        throw IoError::fromErrno(ENOENT, frontEnd.folder);
    }
    checkRegistrable(catalogue);
    takeAsFirstVersion(files, frontEnd.folder, frontEnd.database, frontEnd.databaseBackup,
                       names::kFrontEndDatabaseBackupTemporary, frontEnd.databaseBackupKeptAs);
    takeAsFirstVersion(files, frontEnd.folder, frontEnd.script, frontEnd.scriptBackup,
                       names::kFrontEndScriptBackupTemporary, frontEnd.scriptBackupKeptAs);
    keepFirstVersion(files, frontEnd.database, frontEnd.databaseBackup);
    keepFirstVersion(files, frontEnd.script, frontEnd.scriptBackup);

    StagedFile newScript(files, frontEnd.script.temporary, frontEnd.script.target);
    if (!rebuildRuntimeScript(readTextLines(files, frontEnd.scriptBackup), catalogue,
                              newScript.output())) {
        dialogs.messageBox("The front-end script " + frontEnd.scriptBackup +
                               " has no place for add-on sceneries. No scenery was registered.",
                           kApplicationTitle, MessageIcon::Warning);
        return;
    }
    newScript.finish();

    StagedFile newDatabase(files, frontEnd.database.temporary, frontEnd.database.target);
    {
        GameTableReader backup(files, frontEnd.databaseBackup);
        rebuildFrontEndDatabase(backup, newDatabase.output(), catalogue);
    }
    newDatabase.finish();
    if (beforeReplacing) {
        beforeReplacing(frontEnd.script.temporary, frontEnd.database.temporary);
    }

    newScript.commit();
    newDatabase.commit();
}

} // namespace zelk
