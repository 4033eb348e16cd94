/*
 * Works out what a save will do and gathers it in one SavePlan, which SaveAll checks and then
 * carries out. planSave takes its steps in a fixed order because later ones read what earlier ones
 * left in the plan: the record of a save cut short adds folders to set aside, those keep their
 * cars out of the moves, and the moves help decide whether profiles can be left out. An unreadable
 * front end, a folder the trash refuses and a read-only file are noted in the plan, for SaveAll to
 * show before it changes anything.
 */
#include "save/SavePlan.h"

#include "catalogue/CarFolders.h"
#include "catalogue/GameFolders.h"
#include "platform/IoError.h"
#include "save/BackupLimit.h"
#include "save/CutShortBackups.h"
#include "save/FrontEndUpdates.h"
#include "save/UndoFolder.h"
#include "settings/SettingsWriter.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <unordered_set>

namespace zelk {
namespace {

// A game file the save rewrites from the one it replaces.
PlannedFile replaced(const FileSystem& files, const StagedPaths& file) {
    // The plan names the target, but the read-only state is asked of the file that exists now;
    // when it is set, SaveAll saves nothing.
    return {FileAction::Replace, file.target, {}, files.isReadOnly(file.existing)};
}

// Compares without ASCII case, so a folder the record spells in other capitals is not planned
// twice.
bool isSetAside(const SavePlan& plan, const std::string& path) {
    return std::any_of(plan.setAside.begin(), plan.setAside.end(), [&](const std::string& aside) {
        return equalsIgnoringAsciiCase(aside, path);
    });
}

// The folders the player set aside, and those a save cut short had still to set aside: its
// first attempt's record names them, and the start no longer lists those it set aside already.
void planSetAside(const Catalogue& catalogue, FileSystem& files, SavePlan& plan) {
    for (const CarEntry& car : catalogue.cars) {
        if (car.toTrash) {
            plan.setAside.push_back(FileSystem::join(
                carPlaceFolder(files, catalogue.gameRoot, car.location), car.folder));
        }
    }
    const std::string tracks = files.lookup(catalogue.gameRoot, names::kTracksFolder);
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        if (scenery.toTrash) {
            plan.setAside.push_back(FileSystem::join(tracks, scenery.folderName));
        }
    }
    if (plan.firstAttempt) {
        for (const std::string& folder : plan.firstAttempt->trashed) {
            const std::string path = FileSystem::join(catalogue.gameRoot, folder);
            // A folder that is gone was dealt with already, and one the player set aside again is
            // in the list from the loops above.
            if (files.exists(path) && !isSetAside(plan, path)) {
                plan.setAside.push_back(path);
            }
        }
    }
    // Runs once the list is complete, so the record's folders are tested too. The first refusal is
    // enough, since it stops the whole save.
    for (const std::string& path : plan.setAside) {
        if (std::string why = files.whyTrashCannotTake(path); !why.empty()) {
            plan.setAsideRefused = std::move(why);
            break;
        }
    }
}

void planCarMoves(const Catalogue& catalogue, const FileSystem& files, SavePlan& plan) {
    const std::string installed = carPlaceFolder(files, catalogue.gameRoot, CarPlace::Installed);
    const std::string parked = carPlaceFolder(files, catalogue.gameRoot, CarPlace::Parked);
    // The names are kept in the plan because moveCars hands both sets to its mover; the references
    // only shorten the lookups below.
    const auto& installedNames = plan.installedCarNames = files.upperCaseNames(installed);
    const auto& parkedNames = plan.parkedCarNames = files.upperCaseNames(parked);
    // Filled by planSetAside, which must have run before. Upper case on both sides makes the
    // lookup ignore ASCII case.
    std::unordered_set<std::string> setAside;
    for (const std::string& path : plan.setAside) {
        setAside.insert(toAsciiUpper(path));
    }
    std::vector<CarMove>& moves = plan.moves;
    // Car numbers start at 1, and the number stored in the move is what moveCars passes back to
    // catalogue.car().
    for (int i = 1; i <= catalogue.carCount(); ++i) {
        const CarEntry& car = catalogue.car(i);
        if (!setAside.empty() &&
            setAside.contains(toAsciiUpper(FileSystem::join(
                car.location == CarPlace::Installed ? installed : parked, car.folder)))) {
            continue;
        }
        // A ticked car that lies parked is installed and an unticked one that lies installed is
        // parked; the other two combinations are in place already and give no move.
        const bool install = car.enabled && car.location == CarPlace::Parked;
        const bool park = !car.enabled && car.location == CarPlace::Installed;
        if (!install && !park) {
            continue;
        }
        const std::string& targetFolder = install ? installed : parked;
        CarMove& move = moves.emplace_back();
        move.car = i;
        move.from = FileSystem::join(install ? parked : installed, car.folder);
        move.to = FileSystem::join(targetFolder, car.folder);
        move.destination = install ? CarPlace::Installed : CarPlace::Parked;
        // A name already taken at the destination only marks the move, which stays in the plan.
        // The sets show the folders as they are before any move.
        move.clashForeseen =
            (install ? installedNames : parkedNames).contains(toAsciiUpper(car.folder));
    }
}

void listFrontEnd(const FileSystem& files, const FrontEndFiles& frontEnd,
                  std::vector<PlannedFile>& planned) {
    const auto keep = [&](const StagedPaths& gameFile, const std::string& backup,
                          const std::string& keptAs) {
        // With no dated name given, the first-run copy is planned only while it does not exist, so
        // a later save leaves it alone.
        if (!keptAs.empty()) {
            // A game update's file becomes the first-run copy, the old copy keeping a dated name.
            if (!files.exists(keptAs)) {
                // This entry goes before the next one, which overwrites the file it copies from. A
                // dated copy that exists already is not planned again.
                planned.push_back({FileAction::KeepAsBackup, keptAs, backup});
            }
            // Here an existing backup is overwritten, so its own read-only state can stop the
            // save.
            planned.push_back(
                {FileAction::KeepAsBackup, backup, gameFile.existing, files.isReadOnly(backup)});
        } else if (!files.exists(backup)) {
            planned.push_back({FileAction::KeepAsBackup, backup, gameFile.existing});
        }
    };
    keep(frontEnd.database, frontEnd.databaseBackup, frontEnd.databaseBackupKeptAs);
    keep(frontEnd.script, frontEnd.scriptBackup, frontEnd.scriptBackupKeptAs);
    planned.push_back(replaced(files, frontEnd.script));
    planned.push_back(replaced(files, frontEnd.database));
}

void listProfiles(const FileSystem& files, const std::vector<ProfileFiles>& profiles,
                  bool makeBackups, std::vector<PlannedFile>& planned) {
    // Pointers to members let one loop body serve both files of a profile.
    struct FileOfProfile {
        StagedPaths ProfileFiles::*file;
        std::string ProfileFiles::*backupMade;
        const char* backupBase;
    };
    // The kind of file is the outer loop, which gives the order UpdateProfiles writes in: for
    // profiles A and B, career A, career B, profile A, profile B.
    for (const auto& [member, backupMade, backupBase] :
         {FileOfProfile{&ProfileFiles::career, &ProfileFiles::careerBackupMade, "Career"},
          FileOfProfile{&ProfileFiles::profile, &ProfileFiles::profileBackupMade, "Profile"}}) {
        for (const ProfileFiles& profile : profiles) {
            const StagedPaths& file = profile.*member;
            if (makeBackups) {
                const std::string& made = profile.*backupMade;
                // A backup made by the run that was cut short is listed under its real path. For a
                // new one the placeholder stands where the time stamp goes, as planning has no
                // clock to take it from.
                planned.push_back({FileAction::KeepAsBackup,
                                   !made.empty() ? made
                                                 : FileSystem::join(profile.folder,
                                                                    std::string(backupBase) +
                                                                        kStampPlaceholder + ".bak"),
                                   file.existing});
            }
            planned.push_back(replaced(files, file));
        }
    }
}

// Moves no car and registers or unregisters no scenery, and completes no save cut short (whose
// moves may be done while its careers are not).
bool selectionStaysAsItIs(const Catalogue& catalogue, const std::vector<CarMove>& moves,
                          const FileSystem& files) {
    // The journal is looked for as well because a save cut short may have made its moves and still
    // owe the careers their rows.
    return moves.empty() &&
           !files.exists(files.lookup(catalogue.gameRoot, names::kSaveInProgressFile)) &&
           std::all_of(
               catalogue.sceneries.begin(), catalogue.sceneries.end(),
               [](const SceneryEntry& scenery) { return scenery.ticked == scenery.registered; });
}

} // namespace

// Reads the trash entries back out of the planned files, so what SaveAll trashes is exactly what
// the plan lists.
std::vector<std::string> trashedBackups(const SavePlan& plan) {
    std::vector<std::string> paths;
    for (const PlannedFile& file : plan.files) {
        if (file.action == FileAction::Trash) {
            paths.push_back(file.path);
        }
    }
    return paths;
}

SavePlan planSave(const Catalogue& catalogue, FileSystem& files) {
    SavePlan plan;
    const bool completing =
        files.exists(files.lookup(catalogue.gameRoot, names::kSaveInProgressFile));
    if (completing) {
        // A save that completes one cut short does what the first attempt planned, with what
        // that attempt did already, as its record tells.
        std::optional<UndoRecord> record = UndoFolder(files, catalogue.gameRoot).newestRecord();
        // The newest record may belong to another command; firstAttempt then stays empty and the
        // save is planned from the catalogue alone.
        if (record && record->command == RecordedCommand::Save) {
            plan.firstAttempt = std::move(record);
        }
    }
    // The record has to be in the plan before this call, and the set-aside list before
    // planCarMoves.
    planSetAside(catalogue, files, plan);
    planCarMoves(catalogue, files, plan);
    plan.frontEnd = frontEndFiles(files, catalogue.gameRoot);
    try {
        findFrontEndUpdates(files, catalogue.gameRoot, plan.frontEnd);
    } catch (const IoError& error) {
        // Keeps the message instead of letting the error out, so the caller still gets a plan that
        // tells why the save cannot start.
        plan.frontEndUnread = error.what();
    }
    plan.profiles = tickedProfileFiles(catalogue, files);
    if (selectionStaysAsItIs(catalogue, plan.moves, files)) {
        const AddonRows rows = addonRowsOf(catalogue);
        std::erase_if(plan.profiles, [&](const ProfileFiles& profile) {
            // A career that cannot be read gives no value, which never equals the rows, so its
            // profile stays in the plan. With 3 cars and 2 tracks wanted, a career holding 3 and 2
            // is left out, while one holding 3 and 1 is rewritten.
            if (careerAddonRows(files, profile.career.existing) != rows) {
                return false;
            }
            // Takes the last part of the path: "a/b" gives "b", and a path without a slash is
            // taken whole, as npos + 1 wraps to 0.
            plan.profilesUpToDate.push_back(
                profile.folder.substr(profile.folder.find_last_of('/') + 1));
            return true;
        });
    }
    plan.settings = settingsFilePaths(files, catalogue.gameRoot);
    listFrontEnd(files, plan.frontEnd, plan.files);
    std::vector<std::string> overLimit;
    if (!completing) {
        // Comes after up-to-date profiles are dropped, so only those still to be written are
        // passed on. When a save is being completed without a usable record, the list stays empty
        // and no backup is trashed.
        overLimit = backupsOverLimit(catalogue, files, plan.profiles);
    } else if (plan.firstAttempt) {
        // The first attempt's record keeps the backups over the limit.
        CutShortBackups done = cutShortBackups(files, catalogue.gameRoot, *plan.firstAttempt,
                                               std::move(plan.profiles));
        // Must happen before listProfiles, which reads from these profiles the backups already
        // made.
        plan.profiles = std::move(done.profiles);
        overLimit = std::move(done.overLimit);
    }
    listProfiles(files, plan.profiles, catalogue.options.makeBackups, plan.files);
    for (const std::string& backup : overLimit) {
        plan.files.push_back({FileAction::Trash, backup});
    }
    // A first save may find no settings file; it is then planned as created, with no old file
    // whose read-only state could matter.
    plan.files.push_back(files.exists(plan.settings.existing)
                             ? replaced(files, plan.settings)
                             : PlannedFile{FileAction::Create, plan.settings.target});
    plan.undoFolder = files.lookup(catalogue.gameRoot, names::kUndoFolder);
    return plan;
}

} // namespace zelk
