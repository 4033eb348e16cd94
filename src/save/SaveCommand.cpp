#include "save/SaveCommand.h"

#include "catalogue/CarFolders.h"
#include "catalogue/GameFolders.h"
#include "frontend/SaveQXdsFrontEnd.h"
#include "platform/IoError.h"
#include "platform/StagedFile.h"
#include "save/BackupLimit.h"
#include "save/FrontEndUpdates.h"
#include "save/ProfileUpdate.h"
#include "save/SaveJournal.h"
#include "save/SavePlan.h"
#include "save/SaveUndoRecord.h"
#include "save/StampedBackups.h"
#include "save/UndoCommand.h"
#include "save/UndoFolder.h"
#include "settings/SettingsWriter.h"
#include "text/AsciiCase.h"

#include <cerrno>
#include <unordered_set>

namespace zelk {
namespace {

std::string saveRecordPath(const FileSystem& files, const std::string& gameRoot) {
    return files.lookup(gameRoot, names::kSaveInProgressFile);
}

void recordSaveInProgress(FileSystem& files, const Catalogue& catalogue) {
    const StagedPaths record = stagedPaths(files, catalogue.gameRoot, names::kSaveInProgressFile,
                                           std::string(names::kSaveInProgressFile) + ".new");
    StagedFile staged(files, record.temporary, record.target);
    staged.output().write(formatSaveJournal(catalogue));
    staged.commit();
}

void clearSaveRecord(FileSystem& files, const std::string& gameRoot) {
    try {
        files.remove(saveRecordPath(files, gameRoot));
    } catch (const IoError&) {
        // The save itself is done; at worst the next start asks for a save that changes nothing.
    }
}

// Counts the save's steps for its progress: each move, the front end, each profile's two files
// and the settings file.
class SaveSteps {
public:
    SaveSteps(StepProgress& progress, const SavePlan& plan)
        : progress_(progress), total_(static_cast<int>(plan.moves.size() + plan.setAside.size() +
                                                       2 * plan.profiles.size()) +
                                      2) {}
    void begin(const std::string& what) { progress_.step(done_++, total_, what); }

private:
    StepProgress& progress_;
    int total_;
    int done_ = 0;
};

// The number of moves that failed for another reason than a name taken where the car goes
// (which the player is warned of, and keeps the tick).
std::size_t moveCars(Catalogue& catalogue, FileSystem& files, Dialogs& dialogs,
                     const SavePlan& plan, SaveSteps& steps) {
    std::size_t failed = 0;
    bool moved = false;
    if (plan.moves.empty()) {
        return failed;
    }
    FolderPairMover mover(files, carPlaceFolder(files, catalogue.gameRoot, CarPlace::Installed),
                          plan.installedCarNames,
                          carPlaceFolder(files, catalogue.gameRoot, CarPlace::Parked),
                          plan.parkedCarNames);
    for (const CarMove& move : plan.moves) {
        CarEntry& car = catalogue.car(move.car);
        steps.begin(
            "Moving " + car.folder + " to " +
            (move.destination == CarPlace::Parked ? names::kParkedCarsFolder : names::kCarsFolder));
        try {
            mover.move(car.folder, move.destination == CarPlace::Parked);
            car.location = move.destination;
            moved = true;
        } catch (const IoError& error) {
            reportFailedMove(dialogs, car.folder, move.destination, error);
            failed += error.code() != EEXIST && error.code() != ENOTEMPTY ? 1 : 0;
        }
    }
    // The moves are durable before the journal that would redo them goes.
    if (moved) {
        files.syncFolder(carPlaceFolder(files, catalogue.gameRoot, CarPlace::Installed));
        files.syncFolder(carPlaceFolder(files, catalogue.gameRoot, CarPlace::Parked));
    }
    return failed;
}

// Each folder set aside goes to the system's trash from where it lies; one that is gone already
// went there in the attempt that was cut short.
void setAside(FileSystem& files, const SavePlan& plan, SaveSteps& steps) {
    for (const std::string& path : plan.setAside) {
        steps.begin("Moving " + path.substr(path.find_last_of('/') + 1) + " to the trash");
        if (files.exists(path)) {
            files.moveToTrash(path);
        }
    }
}

// Every entry the save set aside is marked so, those of a save cut short that it completed too.
void markSetAside(Catalogue& catalogue, const FileSystem& files, const SavePlan& plan) {
    if (plan.setAside.empty()) {
        return;
    }
    std::unordered_set<std::string> gone;
    for (const std::string& path : plan.setAside) {
        gone.insert(toAsciiUpper(path));
    }
    const std::string& root = catalogue.gameRoot;
    for (CarEntry& car : catalogue.cars) {
        car.toTrash = gone.contains(
            toAsciiUpper(FileSystem::join(carPlaceFolder(files, root, car.location), car.folder)));
    }
    const std::string tracks = files.lookup(root, names::kTracksFolder);
    for (SceneryEntry& scenery : catalogue.sceneries) {
        scenery.toTrash = gone.contains(toAsciiUpper(FileSystem::join(tracks, scenery.folderName)));
    }
}

// What a save killed while it wrote leaves under its temporary names, which a completion would
// write over: plain files of exactly those names, the save's own.
std::vector<std::string> saveTemporaries(FileSystem& files, const std::string& gameRoot) {
    const std::string frontEnd = files.lookup(gameRoot, names::kFrontEndFolder);
    std::vector<std::string> temporaries = {
        files.lookup(frontEnd, names::kFrontEndDatabaseTemporary),
        files.lookup(frontEnd, names::kFrontEndScriptTemporary),
        files.lookup(frontEnd, names::kFrontEndDatabaseBackupTemporary),
        files.lookup(frontEnd, names::kFrontEndScriptBackupTemporary),
        files.lookup(gameRoot, std::string(names::kSettingsFile) + ".new"),
        files.lookup(gameRoot, std::string(names::kSaveInProgressFile) + ".new"),
    };
    const std::string profiles = files.lookup(gameRoot, names::kProfilesFolder);
    if (files.isDirectory(profiles)) {
        for (const DirEntry& entry : files.list(profiles)) {
            if (entry.isDirectory && !entry.isLink) {
                const std::string profile = FileSystem::join(profiles, entry.name);
                temporaries.push_back(files.lookup(profile, names::kCareerTemporary));
                temporaries.push_back(files.lookup(profile, names::kProfileTemporary));
                for (std::string& backup : stampedBackupTemporaries(files, profile)) {
                    temporaries.push_back(std::move(backup));
                }
            }
        }
    }
    std::erase_if(temporaries, [&](const std::string& path) { return !files.isFileNotLink(path); });
    return temporaries;
}

} // namespace

SaveResult SaveAll(Catalogue& catalogue, FileSystem& files, Dialogs& dialogs, BackupClock& clock,
                   StepProgress& progress) {
    // What goes to the trash is neither installed nor registered, nor counted in the careers.
    for (CarEntry& car : catalogue.cars) {
        car.enabled = car.enabled && !car.toTrash;
    }
    for (SceneryEntry& scenery : catalogue.sceneries) {
        scenery.ticked = scenery.ticked && !scenery.toTrash;
    }
    const SavePlan plan = planSave(catalogue, files);
    if (!plan.frontEndUnread.empty()) {
        showIoError(dialogs, plan.frontEndUnread);
        return SaveResult::NothingSaved;
    }
    if (!plan.setAsideRefused.empty()) {
        showIoError(dialogs, plan.setAsideRefused);
        return SaveResult::NothingSaved;
    }
    // A read-only game file stops the save before anything changes, rather than halfway.
    for (const PlannedFile& file : plan.files) {
        if (file.readOnly) {
            showIoError(dialogs, IoError::readOnly(file.path).what());
            return SaveResult::NothingSaved;
        }
    }
    removeUndoJournalTemporary(files, catalogue.gameRoot);
    std::optional<UndoRecord> undoRecord;
    try {
        // A save cut short that is now completed keeps the record of the folder before it; a
        // backup it was copying when it was cut short is made again under another name.
        if (!saveWasInterrupted(files, catalogue.gameRoot)) {
            undoRecord = keepForUndo(catalogue, files, plan, clock);
        } else {
            for (const ProfileFiles& profile : plan.profiles) {
                for (const std::string& temporary :
                     stampedBackupTemporaries(files, profile.folder)) {
                    files.remove(temporary);
                }
            }
        }
        recordSaveInProgress(files, catalogue);
    } catch (const IoError& error) {
        showIoError(dialogs, error.what());
        return SaveResult::NothingSaved;
    }
    SaveSteps steps(progress, plan);
    // Each folder the save changes is synced once, at its end, while the journal still says
    // what to redo.
    FolderSyncBatch folderSyncs(files);
    std::size_t failedMoves = 0;
    try {
        failedMoves = moveCars(catalogue, files, dialogs, plan, steps);
        setAside(files, plan, steps);
        steps.begin("Writing the front end");
        SaveQXdsFrontEnd(catalogue, files, dialogs, plan.frontEnd,
                         [&](const std::string& newScript, const std::string& newDatabase) {
                             noteNewFrontEnd(files, catalogue.gameRoot, plan.frontEnd, newScript,
                                             newDatabase);
                         });
        for (SceneryEntry& scenery : catalogue.sceneries) {
            scenery.registered = scenery.ticked;
        }
        const std::vector<std::string> madeBackups =
            UpdateProfiles(catalogue, files, clock, plan.profiles,
                           [&](const std::string& what) { steps.begin(what); });
        warnOfADamagedMadeBackupsList(catalogue, files, dialogs, plan.profiles);
        trashBackups(files, dialogs, trashedBackups(plan));
        // A save that completes one cut short goes on with the first attempt's record.
        if (!undoRecord) {
            undoRecord = UndoFolder(files, catalogue.gameRoot).newestRecord();
        }
        noteMadeBackups(files, catalogue.gameRoot, madeBackups, undoRecord);
        steps.begin(std::string("Writing ") + names::kSettingsFile);
        SaveINIFile(files, catalogue, plan.settings);
        recordAfterSave(catalogue, files, undoRecord);
        folderSyncs.close();
    } catch (const IoError& error) {
        showIoError(dialogs, error.what());
        // Cars may have moved while the front end, the profiles or the settings were not
        // written: the record stays, so that the next start says so.
        return SaveResult::Failed;
    }
    if (failedMoves > 0 && failedMoves == plan.moves.size()) {
        // Every move failed, none for a taken name: the folders cannot be written. The record
        // stays, so that the save can be completed once they can.
        dialogs.messageBox("None of the " + std::to_string(failedMoves) +
                               " car moves could be made, so the cars are where they were. "
                               "The save is not complete.",
                           kApplicationTitle, MessageIcon::Error);
        return SaveResult::Failed;
    }
    clearSaveRecord(files, catalogue.gameRoot);
    markSetAside(catalogue, files, plan);
    return SaveResult::Completed;
}

void forgetSetAside(Catalogue& catalogue) {
    std::erase_if(catalogue.cars, [](const CarEntry& car) { return car.toTrash; });
    std::erase_if(catalogue.sceneries, [](const SceneryEntry& scenery) { return scenery.toTrash; });
}

bool saveWasInterrupted(const FileSystem& files, const std::string& gameRoot) {
    return files.exists(saveRecordPath(files, gameRoot));
}

void discardInterruptedSave(FileSystem& files, const std::string& gameRoot) {
    for (const std::string& temporary : saveTemporaries(files, gameRoot)) {
        files.remove(temporary);
    }
    const std::string record = saveRecordPath(files, gameRoot);
    files.remove(record);
    files.syncFolder(gameRoot);
}

void showInterruptedSave(Dialogs& dialogs, bool choicesKept) {
    dialogs.messageBox(std::string(kSaveCutShort) +
                           (choicesKept ? " Its choices are kept: complete it in the manager or "
                                          "with qxm save --complete."
                                        : " Save again to complete it."),
                       kApplicationTitle, MessageIcon::Warning);
}

} // namespace zelk
