#pragma once

#include "catalogue/Catalogue.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/StagedFile.h"

#include <functional>
#include <string>

namespace zelk {

// The front end's files as a save writes them. A backup is the one found in any letter case,
// or where it will be made.
struct FrontEndFiles {
    std::string folder;
    StagedPaths script;
    StagedPaths database;
    std::string scriptBackup;
    std::string databaseBackup;
    // Set where someone else replaced the game's file since the last save (a game update): the
    // first-run copy is kept under this name, and the game's file takes its place, as the first
    // save of the updated folder would have kept it.
    std::string scriptBackupKeptAs{};
    std::string databaseBackupKeptAs{};
};
FrontEndFiles frontEndFiles(const FileSystem& files, const std::string& gameRoot);

// Makes FrontEnd/QX.ds and FrontEnd/runtime.fxp describe exactly the ticked sceneries, rebuilt
// from the first-run backups QX.orig and runtime.orig (made here when missing, never
// overwritten). Both new files are written whole before either replaces its old file, the
// script first; until then the game keeps its old front end. A script without a place for
// add-ons is reported in a warning box and nothing is replaced. Failures, and selections the
// files cannot carry, are IoErrors thrown before any replacement. beforeReplacing gets the two
// new files, whole and durable, before either takes its name (the script's first).
using NewFrontEndFiles =
    std::function<void(const std::string& newScript, const std::string& newDatabase)>;
void SaveQXdsFrontEnd(const Catalogue& catalogue, FileSystem& files, Dialogs& dialogs,
                      const FrontEndFiles& frontEnd, const NewFrontEndFiles& beforeReplacing = {});

} // namespace zelk
