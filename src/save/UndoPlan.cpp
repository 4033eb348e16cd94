/*
 * Works out what an undo or redo has to do to the game folder, as a plan for the caller, and words
 * the warnings about files changed since the last step. planUndo takes the record at the end of
 * the history's list, refuses one that cannot be used or leads outside, and lets the helpers fill
 * one UndoPlan in turn. The trash is planned first because the car moves count the folders that go
 * there or come back. The files come before the changes since, which without a note are drawn from
 * the restores and removals already planned.
 */
#include "save/UndoPlan.h"

#include "catalogue/CarFolders.h"
#include "catalogue/GameFolders.h"
#include "catalogue/ShownGamePath.h"
#include "platform/IoError.h"
#include "platform/PathsInside.h"
#include "save/SameContent.h"
#include "save/StampedBackups.h"
#include "save/UndoFolder.h"
#include "text/AsciiCase.h"
#include "text/Quoted.h"

#include <algorithm>
#include <map>

namespace zelk {
namespace {

// The car folders of a place by their names in upper case: a disk that lists names in lower
// case still finds the cars the record names.
std::map<std::string, std::string> carFolders(FileSystem& files, const std::string& folder) {
    // Stays empty when the place does not exist. The value keeps the spelling on disk, which the
    // moves and notes use; of two names that differ only in case, the first one listed stays.
    std::map<std::string, std::string> cars;
    if (files.isDirectory(folder)) {
        for (const DirEntry& entry : files.list(folder)) {
            if (entry.isDirectory && !entry.isLink) {
                cars.emplace(toAsciiUpper(entry.name), entry.name);
            }
        }
    }
    return cars;
}

// Where a folder the record names for the trash lies: a car's place, or the sceneries' folder.
enum class AddonPlace { Installed, Parked, Scenery, None };

// The whole parent folder has to match, so a folder one level deeper, or a path without a slash,
// is None. The folder of parked cars itself lies right inside the cars folder and therefore counts
// as Installed; callers that must not take it for a car rule it out by name.
AddonPlace addonPlaceOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    if (equalsIgnoringAsciiCase(folder, names::kCarsFolder)) {
        return AddonPlace::Installed;
    }
    if (equalsIgnoringAsciiCase(folder,
                                std::string(names::kCarsFolder) + "/" + names::kParkedCarsFolder)) {
        return AddonPlace::Parked;
    }
    return equalsIgnoringAsciiCase(folder, names::kTracksFolder) ? AddonPlace::Scenery
                                                                 : AddonPlace::None;
}

// Without a slash, npos + 1 wraps to 0 and the whole path is the name.
std::string nameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// The folders the step set aside come back from the trash, unless a folder has taken their
// place since; those it brought back go to the trash again. One already where the step takes it
// (a step cut short and completed now) is left as it is.
void planTrash(FileSystem& files, UndoFolder& folder, UndoPlan& plan) {
    for (const std::string& path : plan.record.trashed) {
        const std::string game = folder.gamePath(path);
        // Looked up even when the place is taken: the last branch needs to know whether a folder
        // that was set aside stays behind in the trash.
        std::optional<native::TrashedItem> item = files.findInTrash(game);
        if (!files.exists(game) && item) {
            plan.fromTrash.push_back({path, std::move(*item)});
        } else if (!files.exists(game)) {
            plan.trashNotes.push_back(quoted(nameOf(path)) + " is no longer in the trash; the " +
                                      (plan.direction == Direction::Undo ? "undo" : "redo") +
                                      " cannot bring it back.");
        } else if (item) {
            plan.trashNotes.push_back("A folder " + quoted(nameOf(path)) +
                                      " is there again; the one set aside stays in the trash.");
        }
    }
    for (const std::string& path : plan.record.untrashed) {
        const std::string game = folder.gamePath(path);
        if (files.exists(game)) {
            // The path joins the plan even when the trash cannot take it. The reason goes to
            // toTrashRefused, where the first one found stays and later ones are dropped.
            plan.toTrash.push_back(path);
            if (std::string why = files.whyTrashCannotTake(game);
                !why.empty() && plan.toTrashRefused.empty()) {
                plan.toTrashRefused = std::move(why);
            }
        }
    }
}

// Compares the cars' places, as they will be once the trash steps are done, with the lists of the
// record. Each name the record lists is struck from both maps on the way, so that what remains at
// the end came after the save.
void planMoves(FileSystem& files, const std::string& gameRoot, UndoPlan& plan) {
    auto installed = carFolders(files, carPlaceFolder(files, gameRoot, CarPlace::Installed));
    auto parked = carFolders(files, carPlaceFolder(files, gameRoot, CarPlace::Parked));
    // The folder of parked cars lies among the installed ones and would otherwise be noted as a
    // car that came after the save.
    installed.erase(toAsciiUpper(names::kParkedCarsFolder));
    // The cars the step brings out of the trash lie where the record has them; those it sends
    // there are no longer anywhere.
    for (const FromTrash& back : plan.fromTrash) {
        // Sceneries have no parked place, so they take no part in the moves.
        const AddonPlace place = addonPlaceOf(back.path);
        if (place == AddonPlace::Installed || place == AddonPlace::Parked) {
            (place == AddonPlace::Installed ? installed : parked)
                .emplace(toAsciiUpper(nameOf(back.path)), nameOf(back.path));
        }
    }
    for (const std::string& path : plan.toTrash) {
        const AddonPlace place = addonPlaceOf(path);
        if (place == AddonPlace::Installed || place == AddonPlace::Parked) {
            (place == AddonPlace::Installed ? installed : parked).erase(toAsciiUpper(nameOf(path)));
        }
    }
    // The first round brings cars from parked to installed, the second the other way. A car the
    // record has as installed that now lies in parked gives the move {name, false}; one already in
    // installed gives nothing; one in neither place gives a note.
    for (const bool toParked : {false, true}) {
        auto& from = toParked ? installed : parked;
        auto& to = toParked ? parked : installed;
        for (const std::string& name :
             toParked ? plan.record.parkedCars : plan.record.installedCars) {
            const std::string upper = toAsciiUpper(name);
            const auto here = from.find(upper);
            const bool there = to.contains(upper);
            // When both places have a folder of the name, neither is moved, as the move would meet
            // the one already there.
            if (here != from.end() && !there) {
                plan.moves.push_back({here->second, toParked});
            } else if (here == from.end() && !there) {
                plan.carNotes.push_back("Car folder " + quoted(name) +
                                        " is gone since the save; the undo cannot put it back.");
            }
            // Must follow the last use of here, which the erase can invalidate. Both maps lose the
            // name even when no move was planned, or a car the record knows would be noted below
            // as a newcomer.
            installed.erase(upper);
            parked.erase(upper);
        }
    }
    for (const auto* place : {&installed, &parked}) {
        for (const auto& [upper, name] : *place) {
            plan.carNotes.push_back("Car folder " + quoted(name) +
                                    " came after the save; the undo leaves it where it is.");
        }
    }
}

bool contains(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// The pointer leads into the record's own list: it holds while the record lives and its files are
// not changed. Null when the record does not name the path.
const KeptFile* keptOf(const UndoRecord& record, const std::string& path) {
    const auto found =
        std::find_if(record.files.begin(), record.files.end(), [&](const KeptFile& file) {
            return equalsIgnoringAsciiCase(file.path, path);
        });
    return found == record.files.end() ? nullptr : &*found;
}

void planFiles(FileSystem& files, UndoFolder& folder, UndoPlan& plan) {
    for (const KeptFile& file : plan.record.files) {
        const std::string game = folder.gamePath(file.path);
        // An empty kept name means the file was absent when the record was made, so going back
        // means removing it; if it is absent now too, there is nothing to do.
        if (file.kept.empty()) {
            if (files.exists(game)) {
                plan.removals.push_back(file.path);
            }
        } else if (!sameContent(files, folder.keptPath(file), game)) {
            // Files that already have the kept content are left out, so the step does not rewrite
            // them.
            plan.restores.push_back(file.path);
        }
    }
    // The stamped backups the save made keep the version the record keeps: a backup made
    // earlier, or by anything else, stays.
    for (const std::string& backupFolder : plan.record.backupFolders) {
        for (const std::string& name : stampedBackupNames(files, folder.gamePath(backupFolder))) {
            const std::string path = backupFolder + "/" + name;
            // A stamped backup lies in the same folder as its original, so only the name has to be
            // turned back to find the file the record kept.
            const KeptFile* original =
                keptOf(plan.record, backupFolder + "/" + stampedBackupOriginal(name));
            // The order of the tests counts: original may be null, and a file recorded as absent
            // has no kept file to compare with. The contents are read last, once the record's own
            // tests have passed.
            if (!plan.record.backupsBefore.contains(path) && original && !original->kept.empty() &&
                sameContent(files, folder.keptPath(*original), folder.gamePath(path))) {
                plan.removals.push_back(path);
            }
        }
    }
}

void planSinceTheSave(UndoFolder& folder, const std::optional<AfterSave>& after, UndoPlan& plan) {
    if (!after) {
        // The record's own list stands in for the present one, so no scenery is planned to be
        // registered or unregistered on a guess.
        plan.registeredNow = plan.record.registeredSceneries;
        // Nothing tells what changed since, so nothing is overwritten without the player's word.
        plan.changesUnknown = true;
        for (const KeptFile& file : plan.record.files) {
            // Files the step would neither write nor remove lose nothing and are not listed. This
            // relies on planFiles having filled both lists.
            if (contains(plan.restores, file.path) || contains(plan.removals, file.path)) {
                plan.changedSince.push_back(file.path);
            }
        }
        return;
    }
    plan.registeredNow = after->registeredSceneries;
    const std::map<std::string, native::FileStamp> now = folder.stampsNow(plan.record);
    for (const KeptFile& file : plan.record.files) {
        const auto left = after->stamps.find(file.path);
        const auto found = now.find(file.path);
        // A file is unchanged when it is missing both in the note and now, or present in both with
        // equal stamps. If it is in one of them only, the first half is false and the second,
        // which would read a missing entry, is never reached.
        const bool same = (left == after->stamps.end()) == (found == now.end()) &&
                          (left == after->stamps.end() || left->second == found->second);
        if (!same) {
            plan.changedSince.push_back(file.path);
        }
    }
    // Compares the names exactly, case included, and keeps the order of the first list.
    const auto notIn = [](const std::vector<std::string>& names,
                          const std::vector<std::string>& others) {
        std::vector<std::string> missing;
        for (const std::string& name : names) {
            if (std::find(others.begin(), others.end(), name) == others.end()) {
                missing.push_back(name);
            }
        }
        return missing;
    };
    // With A and B in the record and B and C registered after the last step, A is to be registered
    // and C unregistered.
    plan.registering = notIn(plan.record.registeredSceneries, after->registeredSceneries);
    plan.unregistering = notIn(after->registeredSceneries, plan.record.registeredSceneries);
}

// What the record names is walked from the game folder without following a link, and every kept
// file is a file of the undo folder itself, not a link, a folder or a pipe: a record or a folder
// that someone else made could otherwise have the undo write, remove or read something outside
// the game folder.
bool staysInTheGameFolder(const UndoRecord& record, const UndoFolder& folder,
                          const std::string& gameRoot) {
    for (const KeptFile& file : record.files) {
        // The kept file is checked only where there is one: a file recorded as absent has no kept
        // name to look up.
        if (!staysInside(gameRoot, file.path) ||
            (!file.kept.empty() && !isPlainFile(folder.keptPath(file)))) {
            return false;
        }
    }
    // The trash takes and gives back only add-on folders, never the folder of parked cars.
    for (const auto* folders : {&record.trashed, &record.untrashed}) {
        for (const std::string& path : *folders) {
            const AddonPlace place = addonPlaceOf(path);
            if (place == AddonPlace::None ||
                (place == AddonPlace::Installed &&
                 equalsIgnoringAsciiCase(nameOf(path), names::kParkedCarsFolder)) ||
                !staysInside(gameRoot, path, EndsAt::Folder)) {
                return false;
            }
        }
    }
    // A record without backup folders passes, as all_of holds for an empty list.
    return std::all_of(record.backupFolders.begin(), record.backupFolders.end(),
                       [&](const std::string& backupFolder) {
                           return staysInside(gameRoot, backupFolder, EndsAt::Folder);
                       });
}

} // namespace

// Lists the places as they are on disk now, without the planned trash steps that planMoves takes
// into account. The names come in the order of their upper-case forms but keep their spelling on
// disk.
CarPlacesNow carPlacesNow(FileSystem& files, const std::string& gameRoot) {
    CarPlacesNow now;
    for (const auto& [upper, name] :
         carFolders(files, carPlaceFolder(files, gameRoot, CarPlace::Installed))) {
        if (upper != toAsciiUpper(names::kParkedCarsFolder)) {
            now.installed.push_back(name);
        }
    }
    for (const auto& [upper, name] :
         carFolders(files, carPlaceFolder(files, gameRoot, CarPlace::Parked))) {
        now.parked.push_back(name);
    }
    return now;
}

// Has three outcomes: a plan, nothing when there is no step to take in this direction, and a
// Refusal when the history or the record it needs cannot be used.
std::optional<UndoPlan> planUndo(FileSystem& files, const std::string& gameRoot,
                                 Direction direction) {
    UndoFolder folder(files, gameRoot);
    const std::optional<UndoHistory> history = folder.history();
    if (!history) {
        throw Refusal(kDamagedRecord);
    }
    if (history->steps(direction).empty()) {
        return std::nullopt;
    }
    // In both lists the last entry is the next step to take; back() is valid because the empty
    // list has returned above.
    std::optional<UndoRecord> record = folder.recordOf(history->steps(direction).back());
    // Checked before any planning, because the helpers build paths from the record and read the
    // files behind them.
    if (!record || !staysInTheGameFolder(*record, folder, gameRoot)) {
        throw Refusal(kDamagedRecord);
    }
    UndoPlan plan;
    plan.direction = direction;
    plan.record = std::move(*record);
    // Serves for the wording of the warnings, and stays when there is no note of the last step or
    // its record cannot be read.
    plan.lastStep = plan.record.command;
    const bool noted = history->noteIsOfTheLastStep();
    // The last step's record is most often the one this step takes back, read already.
    if (noted && history->left->generation != plan.record.generation) {
        if (const std::optional<UndoRecord> last = folder.recordOf(history->left->generation)) {
            plan.lastStep = last->command;
        }
    }
    planTrash(files, folder, plan);
    planMoves(files, gameRoot, plan);
    CarPlacesNow now = carPlacesNow(files, gameRoot);
    plan.installedNow = std::move(now.installed);
    plan.parkedNow = std::move(now.parked);
    planFiles(files, folder, plan);
    // A note that is not of the last step counts as none: its stamps would describe an earlier
    // state, so the plan reports the changes as unknown instead.
    planSinceTheSave(folder, noted ? history->left : std::nullopt, plan);
    return plan;
}

// With kept, the sentence says that the step leaves the file alone; without it, what is put back
// and what is lost. An unknown change is worded as "may have changed" and "loses any".
std::string changedSinceText(const UndoPlan& plan, const std::string& path, bool kept) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    // The folder right above the file names the player: the career file in PLAYERS/ONE gives
    // "ONE's career". With a single folder above, npos + 1 is 0 and that folder is the owner.
    const std::string owner = folder.substr(folder.find_last_of('/') + 1);
    std::string what;
    // The words for an ordinary file; a career replaces both, a profile only the first, so its
    // loss is still told as "changes".
    std::string thing = "file";
    std::string lost = "changes";
    if (equalsIgnoringAsciiCase(name, names::kCareerFile)) {
        what = owner + "'s career";
        thing = "career";
        lost = "races";
    } else if (equalsIgnoringAsciiCase(name, names::kProfileFile)) {
        what = owner + "'s profile";
        thing = "profile";
    } else {
        what = quoted(shownGamePath(path));
    }
    const std::string command = std::string("the ") + recordedCommandName(plan.lastStep);
    const std::string since = plan.changesUnknown
                                  ? " may have changed after " + command +
                                        " (rumm.undo holds no note of what " + command + " left)"
                                  : " changed after " + command;
    if (kept) {
        return what + since + "; the " + (plan.direction == Direction::Undo ? "undo" : "redo") +
               " leaves it as it is.";
    }
    return what + since + (plan.direction == Direction::Undo ? "; undoing" : "; redoing") +
           " puts back the " + thing + " of " + plan.record.savedAt +
           (plan.changesUnknown ? " and loses any " : " and loses the ") + lost + " since.";
}

} // namespace zelk
