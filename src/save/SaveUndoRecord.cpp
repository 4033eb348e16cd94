/*
 * Records what a save is about to change, and enters that record in the history once the save is
 * done. keepForUndo must run before the first change, because it takes the cars' places and the
 * registered sceneries from the catalogue as it stands; it collects them with the plan's paths in
 * a draft that UndoFolder prepares. recordAfterSave then commits that record, identified by its
 * generation. A save that stops in between leaves the record prepared but not in the history.
 */
#include "save/SaveUndoRecord.h"

#include "save/UndoFolder.h"

#include <algorithm>

namespace zelk {
namespace {

// Paths are stored relative to the game folder. One for which relativeToGame gives an empty string
// is left out of the draft.
void addRelative(const std::string& gameRoot, const std::string& path,
                 std::vector<std::string>& paths) {
    if (std::string relative = relativeToGame(gameRoot, path); !relative.empty()) {
        paths.push_back(std::move(relative));
    }
}

// Before the save the registered flags tell what the front end holds; after it the ticks do, since
// they are what the save applied.
std::vector<std::string> registeredSceneries(const Catalogue& catalogue, bool afterSave) {
    std::vector<std::string> names;
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        if (afterSave ? scenery.ticked : scenery.registered) {
            names.push_back(scenery.folderName);
        }
    }
    return names;
}

// What the save does, as the history lists it.
StepSummary saveSummary(const Catalogue& catalogue, const SavePlan& plan, std::string when) {
    StepSummary step;
    step.when = std::move(when);
    for (const CarMove& move : plan.moves) {
        (move.destination == CarPlace::Installed ? step.installed : step.parked)
            .push_back(catalogue.car(move.car).folder);
    }
    // Only sceneries whose tick differs from their registration belong to the step; the others are
    // left unchanged by the save.
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        if (scenery.ticked != scenery.registered) {
            (scenery.ticked ? step.registered : step.unregistered).push_back(scenery.folderName);
        }
    }
    for (const ProfileFiles& profile : plan.profiles) {
        step.profiles.push_back(profile.folder.substr(profile.folder.find_last_of('/') + 1));
    }
    for (const std::string& path : plan.setAside) {
        step.setAside.push_back(path.substr(path.find_last_of('/') + 1));
    }
    return step;
}

} // namespace

UndoRecord keepForUndo(const Catalogue& catalogue, FileSystem& files, const SavePlan& plan,
                       BackupClock& clock) {
    UndoDraft draft;
    draft.savedAt = clock.stampText();
    const std::string& root = catalogue.gameRoot;
    for (const std::string* path :
         {&plan.frontEnd.databaseBackup, &plan.frontEnd.scriptBackup,
          &plan.frontEnd.database.existing, &plan.frontEnd.script.existing,
          &plan.frontEnd.databaseBackupKeptAs, &plan.frontEnd.scriptBackupKeptAs}) {
        addRelative(root, *path, draft.paths);
    }
    for (const ProfileFiles& profile : plan.profiles) {
        addRelative(root, profile.career.existing, draft.paths);
        addRelative(root, profile.profile.existing, draft.paths);
        // The profile's folder is noted only when the options ask for backups.
        if (catalogue.options.makeBackups) {
            addRelative(root, profile.folder, draft.backupFolders);
        }
    }
    addRelative(root, plan.settings.existing, draft.paths);
    // The undo puts back the backups that go to the trash.
    for (const std::string& backup : trashedBackups(plan)) {
        addRelative(root, backup, draft.paths);
    }
    // Cars are recorded whether or not the plan moves them, so the record describes both folders
    // in full.
    for (const CarEntry& car : catalogue.cars) {
        (car.location == CarPlace::Installed ? draft.installedCars : draft.parkedCars)
            .push_back(car.folder);
    }
    draft.registeredSceneries = registeredSceneryFolders(catalogue);
    for (const std::string& path : plan.setAside) {
        addRelative(root, path, draft.trashed);
    }
    draft.step = saveSummary(catalogue, plan, draft.savedAt);
    // The history takes it when the save completes: until then its journal stands, and a
    // completion finds it as the newest record.
    return UndoFolder(files, root).prepare(draft);
}

std::vector<std::string> registeredSceneryFolders(const Catalogue& catalogue) {
    return registeredSceneries(catalogue, false);
}

void recordAfterSave(const Catalogue& catalogue, FileSystem& files,
                     const std::optional<UndoRecord>& record) {
    // Without a record there is nothing to commit, and the history stays as it is.
    if (record) {
        // The limit is raised to at least 1, so a setting of 0 still keeps the save just made.
        UndoFolder(files, catalogue.gameRoot)
            .commit({HistoryChange::Kind::NewStep, 0, record->generation,
                     std::max(catalogue.options.undoSaves, 1)},
                    registeredSceneries(catalogue, true));
    }
}

} // namespace zelk
