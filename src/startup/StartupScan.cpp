#include "startup/StartupScan.h"

#include "catalogue/GameFolders.h"
#include "catalogue/SharedEngineNames.h"
#include "install/InstallFolders.h"
#include "platform/FolderLock.h"
#include "platform/IoError.h"
#include "save/FrontEndUpdates.h"
#include "save/SaveCommand.h"
#include "save/SaveJournal.h"
#include "save/UndoCommand.h"
#include "scan/CarScan.h"
#include "scan/ProfileScan.h"
#include "scan/ScanMessages.h"
#include "settings/SettingsReader.h"
#include "startup/SharedRegistrations.h"

namespace zelk {
namespace {

template <typename Step>
void runReportingIoErrors(Platform& platform, Catalogue& catalogue, Step step) {
    try {
        step();
    } catch (const IoError& error) {
        platform.progress.close();
        catalogue.unreadParts.emplace_back(error.what());
        showIoError(platform.dialogs, error.what());
    }
}

// An install killed halfway leaves its folder in the game folder; an install running now (of
// another process) holds the lock, and its folder stays.
void removeDeadInstallsUnlessOneRuns(FileSystem& files, const std::string& gameRoot) {
    try {
        if (const std::optional<FolderLock> lock = FolderLock::tryTake(gameRoot)) {
            removeDeadInstalls(files, gameRoot);
        }
    } catch (const IoError&) {
        // A folder that cannot be locked is one the scans report on.
    }
}

// An undo cut short is dealt with before the scans, so that they see the folder it leaves; one
// running now (of another process) holds the lock.
void interruptedUndoUnlessOneRuns(Platform& platform, const std::string& gameRoot,
                                  StartupObserver& observer) {
    try {
        if (const std::optional<FolderLock> lock = FolderLock::tryTake(gameRoot)) {
            observer.undoWasCutShort(platform, gameRoot);
        }
    } catch (const IoError&) {
        // A folder that cannot be locked is one the scans report on.
    }
}

// The start names a game update before the save that takes it, which the player may not expect.
void takeNoteOfAGameUpdate(Platform& platform, Catalogue& catalogue) {
    FrontEndFiles frontEnd = frontEndFiles(platform.files, catalogue.gameRoot);
    try {
        findFrontEndUpdates(platform.files, catalogue.gameRoot, frontEnd);
    } catch (const IoError&) {
        return; // a front end that cannot be read is the scenery scan's to report
    }
    std::string update = frontEndUpdateMessage(catalogue.gameRoot, frontEnd);
    if (update.empty()) {
        return;
    }
    if (!frontEnd.databaseBackupKeptAs.empty() &&
        tickRememberedRegistrations(platform.files, catalogue) > 0) {
        update += " The sceneries the last save registered are ticked again, so that it "
                  "registers them in the new file.";
    }
    platform.dialogs.messageBox(update, kApplicationTitle, MessageIcon::Warning);
}

} // namespace

void runStartupScans(Catalogue& catalogue, Platform& platform, StartupObserver& observer) {
    if (!observer.changesNothing()) {
        removeDeadInstallsUnlessOneRuns(platform.files, catalogue.gameRoot);
        if (undoWasInterrupted(platform.files, catalogue.gameRoot)) {
            interruptedUndoUnlessOneRuns(platform, catalogue.gameRoot, observer);
        }
    }
    runReportingIoErrors(platform, catalogue, [&] {
        readSettingsFile(platform.files,
                         platform.files.lookup(catalogue.gameRoot, names::kSettingsFile), catalogue,
                         observer.settingsTarget());
    });
    catalogue.sceneries.clear();
    bool carsFound = false;
    runReportingIoErrors(platform, catalogue, [&] {
        carsFound = Scan4Cars(catalogue, platform, !observer.changesNothing());
    });
    observer.carsScanned(carsFound);

    auto sceneries = SceneryScanOutcome::NoTracksFolder;
    runReportingIoErrors(platform, catalogue,
                         [&] { sceneries = Scan4Tracks(catalogue, platform); });
    settleSharedRegistrations(platform.files, catalogue);
    observer.sceneriesScanned(sceneries);
    if (const std::string shared = sharedEngineNamesMessage(catalogue); !shared.empty()) {
        platform.dialogs.messageBox(shared, kApplicationTitle, MessageIcon::Warning);
    }
    takeNoteOfAGameUpdate(platform, catalogue);

    bool profilesFound = false;
    runReportingIoErrors(platform, catalogue,
                         [&] { profilesFound = Scan4Prof(catalogue, platform); });
    observer.profilesScanned(profilesFound);

    if (saveWasInterrupted(platform.files, catalogue.gameRoot)) {
        platform.progress.close();
        std::optional<std::vector<std::string>> journal;
        runReportingIoErrors(platform, catalogue, [&] {
            journal = readSaveJournal(platform.files, catalogue.gameRoot);
        });
        observer.saveWasCutShort(platform, journal);
    }
}

void StartupObserver::undoWasCutShort(Platform& platform, const std::string& gameRoot) {
    completeInterruptedUndo(platform.files, platform.dialogs, gameRoot);
}

void StartupObserver::saveWasCutShort(Platform& platform,
                                      const std::optional<std::vector<std::string>>& journal) {
    showInterruptedSave(platform.dialogs, journal.has_value());
}

} // namespace zelk
