#include "save/UndoCommand.h"

#include "catalogue/CarFolders.h"
#include "catalogue/GameFolders.h"
#include "platform/IoError.h"
#include "platform/NativeFiles.h"
#include "platform/StagedFile.h"
#include "platform/TextLines.h"
#include "save/UndoFolder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace zelk {
namespace {

constexpr const char* kJournalTitle =
    "ZELK Manager is undoing the last save of this game folder. When this file stays behind, "
    "the undo was cut short: start the manager to complete it.";
constexpr const char* kKeepKey = "keep\t";
constexpr const char* kRecordKey = "record\t";
constexpr const char* kTakingKey = "taking\t";

// What the journal of an undo (or a redo) says: the files the player chose to keep, the record
// the step prepared for itself, which tells whether the step's own record is in the history
// already, and the record it puts back.
struct UndoJournal {
    std::set<std::string> keep;
    std::optional<std::uint64_t> generation; // none in a journal of an older version
    std::optional<std::uint64_t> taking;     // none in a journal of an older version
};

std::optional<std::uint64_t> readGeneration(std::string_view number) {
    std::uint64_t generation = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), generation);
    if (error != std::errc() || end != number.data() + number.size() || number.empty()) {
        return std::nullopt;
    }
    return generation;
}

std::string journalPath(const FileSystem& files, const std::string& gameRoot) {
    return files.lookup(gameRoot, names::kUndoInProgressFile);
}

void writeJournal(FileSystem& files, const std::string& gameRoot, const std::set<std::string>& keep,
                  std::uint64_t generation, std::uint64_t taking) {
    std::string text = std::string(kJournalTitle) + "\r\n";
    text += kRecordKey + std::to_string(generation) + "\r\n";
    text += kTakingKey + std::to_string(taking) + "\r\n";
    for (const std::string& path : keep) {
        text += kKeepKey + path + "\r\n";
    }
    const StagedPaths paths = stagedPaths(files, gameRoot, names::kUndoInProgressFile,
                                          std::string(names::kUndoInProgressFile) + ".new");
    StagedFile staged(files, paths.temporary, paths.target);
    staged.output().write(text);
    staged.commit();
}

// Nothing for a file this program did not write.
std::optional<UndoJournal> readJournal(FileSystem& files, const std::string& gameRoot) {
    const std::vector<std::string> lines = readTextLines(files, journalPath(files, gameRoot));
    if (lines.empty() || lines.front() != kJournalTitle) {
        return std::nullopt;
    }
    UndoJournal journal;
    // A generation once each: the record the step made, the record it takes.
    const std::pair<const char*, std::optional<std::uint64_t>*> generations[] = {
        {kRecordKey, &journal.generation}, {kTakingKey, &journal.taking}};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.starts_with(kKeepKey)) {
            journal.keep.insert(std::string(line.substr(std::string_view(kKeepKey).size())));
            continue;
        }
        const auto* numbered =
            std::find_if(std::begin(generations), std::end(generations), [&](const auto& entry) {
                return line.starts_with(entry.first) && !*entry.second;
            });
        if (numbered == std::end(generations)) {
            return std::nullopt;
        }
        *numbered->second = readGeneration(line.substr(std::string_view(numbered->first).size()));
        if (!*numbered->second) {
            return std::nullopt;
        }
    }
    return journal;
}

class UndoSteps {
public:
    UndoSteps(StepProgress& progress, const UndoPlan& plan)
        : progress_(progress),
          total_(static_cast<int>(plan.moves.size() + plan.fromTrash.size() + plan.toTrash.size() +
                                  plan.removals.size() + plan.restores.size())) {}
    void begin(const std::string& what) { progress_.step(done_++, total_, what); }

private:
    StepProgress& progress_;
    int total_;
    int done_ = 0;
};

// Whether every car is back where the record says; each move that failed is shown.
bool moveCarsBack(FileSystem& files, Dialogs& dialogs, const std::string& gameRoot,
                  const UndoPlan& plan, UndoSteps& steps) {
    if (plan.moves.empty()) {
        return true;
    }
    const std::string installed = carPlaceFolder(files, gameRoot, CarPlace::Installed);
    const std::string parked = carPlaceFolder(files, gameRoot, CarPlace::Parked);
    if (!files.isDirectory(parked)) {
        files.createDirectory(parked);
    }
    FolderPairMover mover(files, installed, parked);
    bool moved = false;
    bool failed = false;
    for (const UndoMove& move : plan.moves) {
        steps.begin("Moving " + move.folder + " back to " +
                    (move.toParked ? names::kParkedCarsFolder : names::kCarsFolder));
        try {
            mover.move(move.folder, move.toParked);
            moved = true;
        } catch (const IoError& error) {
            reportFailedMove(dialogs, move.folder,
                             move.toParked ? CarPlace::Parked : CarPlace::Installed, error);
            failed = true;
        }
    }
    if (moved) {
        files.syncFolder(installed);
        files.syncFolder(parked);
    }
    return !failed;
}

void copyBack(FileSystem& files, const std::string& kept, const std::string& target) {
    StagedFile staged(files, target + ".new", target);
    files.copyInto(kept, staged);
    staged.commit();
}

// The kept file is whole and durable, and its name goes with the record the undo replaces: a
// second name for it takes the game file's place, its content not written again. The game
// writes its files in place, so a kept file with another name (a backup the undo keeps for a
// redo) is copied; so is one where the disk gives no second name, or a kill left the
// temporary's name taken.
void putBack(FileSystem& files, UndoFolder& folder, const KeptFile& file) {
    const std::string target = folder.gamePath(file.path);
    const std::string temporary = target + ".new";
    const std::string kept = folder.keptPath(file);
    if (native::nameCountOf(kept) != 1U) {
        copyBack(files, kept, target);
        return;
    }
    try {
        files.linkUnsynced(kept, temporary);
    } catch (const IoError&) {
        copyBack(files, kept, target);
        return;
    }
    try {
        files.replace(temporary, target);
    } catch (const IoError&) {
        try {
            files.remove(temporary);
        } catch (const IoError&) {
            // The failed replace is what gets reported; the next run copies over the name.
        }
        throw;
    }
}

// Before the cars move back: a car set aside comes back to where it lay, from where it moves as
// the others do. One already back, or gone, was taken there by the attempt cut short.
void takeThroughTheTrash(FileSystem& files, UndoFolder& folder, const UndoPlan& plan,
                         UndoSteps& steps) {
    for (const FromTrash& back : plan.fromTrash) {
        steps.begin("Bringing " + back.path + " back from the trash");
        const std::string game = folder.gamePath(back.path);
        if (!files.exists(game)) {
            const std::string parent = game.substr(0, game.find_last_of('/'));
            if (!files.isDirectory(parent)) {
                files.createDirectory(parent);
            }
            files.restoreFromTrash(back.item, game);
        }
    }
    for (const std::string& path : plan.toTrash) {
        steps.begin("Moving " + path + " to the trash again");
        if (const std::string game = folder.gamePath(path); files.exists(game)) {
            files.moveToTrash(game);
        }
    }
}

// Whether every car moved: an undo with a car left in the wrong place is not complete, and its
// journal stays so that the next run moves it.
bool applyPlan(FileSystem& files, Dialogs& dialogs, const std::string& gameRoot,
               const UndoPlan& plan, const std::set<std::string>& keep, StepProgress& progress) {
    UndoFolder folder(files, gameRoot);
    UndoSteps steps(progress, plan);
    FolderSyncBatch folderSyncs(files);
    takeThroughTheTrash(files, folder, plan, steps);
    const bool movedAll = moveCarsBack(files, dialogs, gameRoot, plan, steps);
    for (const std::string& path : plan.removals) {
        steps.begin("Removing " + path);
        if (!keep.contains(path)) {
            const std::string game = folder.gamePath(path);
            files.remove(game);
            files.syncFolder(game.substr(0, game.find_last_of('/')));
        }
    }
    for (const KeptFile& file : plan.record.files) {
        if (std::find(plan.restores.begin(), plan.restores.end(), file.path) !=
            plan.restores.end()) {
            steps.begin("Putting back " + file.path);
            if (!keep.contains(file.path)) {
                putBack(files, folder, file);
            }
        }
    }
    folderSyncs.close();
    return movedAll;
}

void removeJournal(FileSystem& files, Dialogs& dialogs, const std::string& gameRoot) {
    files.remove(journalPath(files, gameRoot));
    try {
        files.syncFolder(gameRoot);
    } catch (const IoError& error) {
        dialogs.messageBox(std::string("The undo is complete, but the disk did not confirm it: ") +
                               error.what() + ".",
                           kApplicationTitle, MessageIcon::Warning);
    }
}

// The step's own record takes the place in the history of the one it put back; the journal goes
// last. Once it is gone the step is done: a failure to make its removal durable only means that
// a start after a crash finds the journal again, and that start sees the history holding the
// step and just removes it.
void finish(FileSystem& files, Dialogs& dialogs, const std::string& gameRoot, const UndoPlan& plan,
            std::uint64_t made) {
    UndoFolder folder(files, gameRoot);
    if (const std::optional<UndoRecord> own = folder.recordOf(made)) {
        folder.keepCopiesOfLiveFiles(*own);
    }
    folder.commit({plan.direction == Direction::Undo ? HistoryChange::Kind::Undone
                                                     : HistoryChange::Kind::Redone,
                   plan.record.generation, made, 0},
                  plan.record.registeredSceneries);
    removeJournal(files, dialogs, gameRoot);
}

// The plan that completes the step a journal tells of: its own record prepared, and the record
// it puts back still the next one that way. Nothing when the step cannot be completed that way
// (or its own record is in the history already); a Refusal when that record cannot be used,
// whole with every file it keeps.
std::optional<UndoPlan> cutShortPlan(FileSystem& files, const std::string& gameRoot,
                                     const UndoJournal& journal) {
    if (!journal.generation) {
        return std::nullopt;
    }
    const std::optional<UndoRecord> own = UndoFolder(files, gameRoot).prepared(*journal.generation);
    if (!own || (own->command != RecordedCommand::Undo && own->command != RecordedCommand::Redo)) {
        return std::nullopt;
    }
    std::optional<UndoPlan> plan = planUndo(
        files, gameRoot, own->command == RecordedCommand::Undo ? Direction::Undo : Direction::Redo);
    if (plan && journal.taking && plan->record.generation != *journal.taking) {
        return std::nullopt;
    }
    return plan;
}

// Whether a completion could put the folder back.
bool canBeCompleted(FileSystem& files, const std::string& gameRoot, const UndoJournal& journal) {
    try {
        return cutShortPlan(files, gameRoot, journal).has_value();
    } catch (const Refusal&) {
        return false;
    }
}

} // namespace

UndoResult takeHistoryStep(FileSystem& files, Dialogs& dialogs, const std::string& gameRoot,
                           const UndoPlan& plan, const std::set<std::string>& keep,
                           BackupClock& clock, StepProgress& progress) {
    // A folder the trash cannot take stops the step before anything changes.
    if (!plan.toTrashRefused.empty()) {
        showIoError(dialogs, plan.toTrashRefused);
        return UndoResult::NothingUndone;
    }
    const RecordedCommand command =
        plan.direction == Direction::Undo ? RecordedCommand::Undo : RecordedCommand::Redo;
    UndoDraft own{clock.stampText(),
                  command,
                  {},
                  plan.installedNow,
                  plan.parkedNow,
                  plan.registeredNow,
                  {},
                  plan.record.summary()};
    for (const KeptFile& file : plan.record.files) {
        own.paths.push_back(file.path);
    }
    for (const std::string& path : plan.removals) {
        if (std::find(own.paths.begin(), own.paths.end(), path) == own.paths.end()) {
            own.paths.push_back(path);
        }
    }
    own.trashed = plan.toTrash;
    for (const FromTrash& back : plan.fromTrash) {
        own.untrashed.push_back(back.path);
    }
    std::uint64_t made = 0;
    try {
        made = UndoFolder(files, gameRoot).prepare(own).generation;
        writeJournal(files, gameRoot, keep, made, plan.record.generation);
    } catch (const IoError& error) {
        showIoError(dialogs, error.what());
        // A journal that took its name before its folder could be synced still stands.
        return undoWasInterrupted(files, gameRoot) ? UndoResult::Failed : UndoResult::NothingUndone;
    }
    try {
        if (!applyPlan(files, dialogs, gameRoot, plan, keep, progress)) {
            dialogs.messageBox(kUndoNotCompleted, kApplicationTitle, MessageIcon::Error);
            return UndoResult::Failed;
        }
        finish(files, dialogs, gameRoot, plan, made);
    } catch (const IoError& error) {
        showIoError(dialogs, error.what());
        return UndoResult::Failed;
    }
    return UndoResult::Completed;
}

bool undoWasInterrupted(const FileSystem& files, const std::string& gameRoot) {
    return files.exists(journalPath(files, gameRoot));
}

void removeUndoJournalTemporary(FileSystem& files, const std::string& gameRoot) {
    const std::string temporary =
        files.lookup(gameRoot, std::string(names::kUndoInProgressFile) + ".new");
    try {
        if (files.isFileNotLink(temporary)) {
            files.remove(temporary);
        }
    } catch (const IoError&) {
        // Harmless where it is: the next undo writes its journal over it.
    }
}

void discardInterruptedUndo(FileSystem& files, const std::string& gameRoot) {
    const std::optional<UndoJournal> journal = readJournal(files, gameRoot);
    if (journal && canBeCompleted(files, gameRoot, *journal)) {
        throw Refusal(kUndoCanBeCompleted);
    }
    UndoFolder(files, gameRoot).dropPrepared();
    files.remove(journalPath(files, gameRoot));
    removeUndoJournalTemporary(files, gameRoot);
    files.syncFolder(gameRoot);
}

void completeInterruptedUndo(FileSystem& files, Dialogs& dialogs, const std::string& gameRoot) {
    try {
        const std::optional<UndoJournal> journal = readJournal(files, gameRoot);
        if (!journal) {
            throw IoError::fromErrno(EINVAL, journalPath(files, gameRoot));
        }
        if (const std::optional<UndoPlan> plan = cutShortPlan(files, gameRoot, *journal)) {
            if (!applyPlan(files, dialogs, gameRoot, *plan, journal->keep, unwatchedSteps())) {
                dialogs.messageBox(kUndoNotCompleted, kApplicationTitle, MessageIcon::Error);
                return;
            }
            finish(files, dialogs, gameRoot, *plan, *journal->generation);
        } else if (const std::optional<UndoHistory> history = UndoFolder(files, gameRoot).history();
                   !history || !journal->generation || !history->lists(*journal->generation)) {
            // Its record was replaced since (a save that did not wait for it): what the undo
            // would put back is gone, and nothing here can say how far it came.
            files.remove(journalPath(files, gameRoot));
            files.syncFolder(gameRoot);
            dialogs.messageBox(kUndoCannotBeCompleted, kApplicationTitle, MessageIcon::Warning);
            return;
        } else {
            // The history holds the step already: what it no longer holds, and the journal, are
            // left to remove.
            UndoFolder(files, gameRoot).dropPrepared();
            removeJournal(files, dialogs, gameRoot);
        }
        dialogs.messageBox(kUndoCompleted, kApplicationTitle, MessageIcon::Warning);
    } catch (const IoError& error) {
        showIoError(dialogs, std::string("The last undo was cut short and cannot be completed: ") +
                                 error.what());
    }
}

} // namespace zelk
