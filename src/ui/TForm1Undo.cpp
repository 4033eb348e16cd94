// Undo, Redo and History: each step's review, the question about what changed since, and the
// step itself.
#include "platform/IoError.h"
#include "save/HistoryView.h"
#include "save/SaveCommand.h"
#include "save/UndoCommand.h"
#include "save/UndoReview.h"
#include "ui/CutTextTips.h"
#include "ui/DisplayText.h"
#include "ui/DroppedInput.h"
#include "ui/LongTaskDisplay.h"
#include "ui/TForm1.h"

namespace zelk::ui {
namespace {

constexpr const char* kUndoCaption = "Undo last save";
constexpr const char* kRedoCaption = "Redo";
constexpr const char* kHistoryCaption = "History";

// Titles both the review of a step and the question about changed files, so the two read as one
// command.
const char* captionOf(Direction direction) {
    return direction == Direction::Undo ? kUndoCaption : kRedoCaption;
}

// The files to leave as they are; nothing when the player cancels.
std::optional<std::set<std::string>> filesToKeep(Dialogs& dialogs, const UndoPlan& plan) {
    // An empty set means go on and spare no file; it must not be confused with nullopt, which
    // stops the step.
    if (plan.changedSince.empty()) {
        return std::set<std::string>();
    }
    const bool undo = plan.direction == Direction::Undo;
    switch (dialogs.askUndoOverChanges(changedSinceQuestion(plan), captionOf(plan.direction),
                                       undo ? "Undo anyway" : "Redo anyway")) {
    // Keep spares every file changed since, and the step still goes on with the rest.
    case ChangedSinceAnswer::Keep:
        return std::set<std::string>(plan.changedSince.begin(), plan.changedSince.end());
    case ChangedSinceAnswer::UndoAnyway:
        return std::set<std::string>();
    case ChangedSinceAnswer::Cancel:
        break;
    }
    return std::nullopt;
}

std::string nothingToTakeText(Direction direction) {
    return direction == Direction::Undo
               ? "There is no save to undo yet: each save keeps what it replaces, so that it can "
                 "be undone."
               : "There is nothing to redo: Redo takes forward again what Undo took back, until "
                 "the next save.";
}

// Reads the command and its time from the record in the plan. The same record serves both
// directions: undone, the folder is as before that command; redone, as after it.
std::string stepDoneStatus(const UndoPlan& plan) {
    const StepSummary step = plan.record.summary();
    const std::string what = std::string(recordedCommandName(step.command)) + " of " + step.when;
    return plan.direction == Direction::Undo ? "Undone: the folder is as before the " + what + "."
                                             : "Redone: the folder is as after the " + what + ".";
}

} // namespace

// The button's own state decides, so a call that comes while it is disabled does nothing.
void TForm1::undoClick() {
    if (BUndo->isEnabled()) {
        stepThroughHistory(Direction::Undo, 1);
    }
}

void TForm1::redoClick() {
    if (RedoAction->isEnabled()) {
        stepThroughHistory(Direction::Redo, 1);
    }
}

void TForm1::historyClick() {
    if (!HistoryAction->isEnabled()) {
        return;
    }
    std::vector<HistoryEntry> entries;
    try {
        entries = historyEntries(platform_.files, catalogue_.gameRoot);
    } catch (const IoError& error) {
        showIoError(platform_.dialogs, error.what());
        return;
    }
    if (entries.empty()) {
        platform_.dialogs.messageBox(nothingToTakeText(Direction::Undo), kHistoryCaption,
                                     MessageIcon::None);
        return;
    }
    // The rows follow the order of the entries, as the chosen index is handed to stepsTo
    // unchanged. One more row comes after them: with two entries, rows 0 and 1 are saves and row 2
    // is the folder before both.
    RowChoice choice{kHistoryCaption,
                     "The saves that can be undone and redone, newest first. Choose one to take "
                     "the game folder back or forward to it; each step is shown before it is "
                     "taken.",
                     {"", "When", "What it did"},
                     {},
                     "Go to"};
    for (const HistoryEntry& entry : entries) {
        choice.rows.push_back(
            {entry.current  ? "now"
             : entry.undone ? "undone"
                            : "",
             entry.step.when,
             std::string(entry.step.command == RecordedCommand::CareerRestore ? "Career restore: "
                                                                              : "Save: ") +
                 stepDoneText(entry.step)});
    }
    // The last entry is the oldest save. If even that one is undone, the folder stands before all
    // of them, and this row is the one marked "now".
    choice.rows.push_back(
        {entries.back().undone ? "now" : "", "", "The game folder before these saves"});
    const std::optional<std::size_t> chosen = platform_.dialogs.chooseRow(choice);
    if (chosen && *chosen < choice.rows.size()) {
        const StepsTo steps = stepsTo(entries, *chosen);
        stepThroughHistory(steps.direction, steps.count);
    }
}

// Takes up to count steps one at a time, each with its own lock, plan and review in takeOneStep.
// The loss of unsaved changes is asked about once, before the first step.
void TForm1::stepThroughHistory(Direction direction, std::size_t count) {
    if (count == 0) {
        return;
    }
    CLBox1ClickCheck();
    CLBox3ClickCheck();
    if (hasUnsavedChanges() &&
        !platform_.dialogs.askYesNo(std::string("Your changes to the game folder are not saved, "
                                                "and the ") +
                                        (direction == Direction::Undo ? "undo" : "redo") +
                                        " reads the folder again: they are lost. Go on anyway?",
                                    kApplicationTitle)) {
        return;
    }
    std::string status;
    bool changed = false;
    // A step that is refused or fails ends the loop, and the steps already taken stay. With a
    // count of 3 and the second review cancelled, one step is done, the folder is read again and
    // the status names that step.
    for (std::size_t step = 0; step < count; ++step) {
        const std::optional<std::string> done = takeOneStep(direction, changed);
        if (!done) {
            break;
        }
        status = *done;
    }
    // One reading serves all the steps. It drops the window's unsaved changes, which the player
    // has agreed to lose by now.
    if (changed) {
        readGameFolderAgain(false);
    }
    // Written after the reading, which ends in showUnsavedMark and could clear the status line.
    if (!status.empty()) {
        setTextShowingCut(StatusLine, toDisplayMessage(status));
    }
}

// Gives the status text of a completed step, or nothing when the caller must stop. changed is
// reported apart from that, because a step can fail and still have altered the folder.
std::optional<std::string> TForm1::takeOneStep(Direction direction, bool& changed) {
    // Held until this method returns, so the plan, the player's answers and the step itself all
    // fall under one lock.
    const std::optional<FolderLock> lock =
        passGateFor(direction == Direction::Undo ? FolderCommand::Undo : FolderCommand::Redo);
    // No message here: passGateFor sees to telling the player, or has read the folder again after
    // completing a cut-short command.
    if (!lock) {
        return std::nullopt;
    }
    const std::string& root = catalogue_.gameRoot;
    std::optional<UndoPlan> plan;
    try {
        plan = planUndo(platform_.files, root, direction);
    } catch (const IoError& error) {
        showIoError(platform_.dialogs, error.what());
        return std::nullopt;
    }
    if (!plan) {
        platform_.dialogs.messageBox(nothingToTakeText(direction), kApplicationTitle,
                                     MessageIcon::None);
        return std::nullopt;
    }
    // Up to here the step has only been planned; cancelling this review, or the question about
    // changed files after it, leaves changed as it was.
    if (!platform_.dialogs.review(undoReviewText(*plan), captionOf(direction),
                                  direction == Direction::Undo ? "Undo" : "Redo")) {
        return std::nullopt;
    }
    const std::optional<std::set<std::string>> keep = filesToKeep(platform_.dialogs, *plan);
    if (!keep) {
        return std::nullopt;
    }
    UndoResult result = UndoResult::Failed;
    {
        const DroppedInput dropped(*this); // until the folder is read as the step left it
        LongTaskDisplay display(*SaveBar);
        result = takeHistoryStep(platform_.files, platform_.dialogs, root, *plan, *keep, clock_,
                                 display);
    }
    // Failed counts as a change too, since part of the step may be on disk. An earlier step's true
    // is kept even when this one undid nothing.
    changed = changed || result != UndoResult::NothingUndone;
    if (result != UndoResult::Completed) {
        setTextShowingCut(StatusLine, toDisplayMessage(direction == Direction::Undo
                                                           ? "The undo is not complete."
                                                           : "The redo is not complete."));
        return std::nullopt;
    }
    return stepDoneStatus(*plan);
}

// Works on the platform and folder it is handed, not on the window's own members. Later returns
// without touching the folder, so the cut-short undo goes on waiting.
void TForm1::undoWasCutShort(Platform& platform, const std::string& gameRoot) {
    switch (platform.dialogs.askToComplete(kCutShortUndoQuestion, kApplicationTitle)) {
    case CutShortAnswer::Later:
        return;
    case CutShortAnswer::Complete:
        completeInterruptedUndo(platform.files, platform.dialogs, gameRoot);
        return;
    case CutShortAnswer::Discard:
        // The box that confirms the discard comes after the call that can throw, so a failed
        // discard shows the error alone.
        try {
            discardInterruptedUndo(platform.files, gameRoot);
            platform.dialogs.messageBox(kUndoDiscarded, kApplicationTitle, MessageIcon::Warning);
        } catch (const IoError& error) {
            showIoError(platform.dialogs, error.what());
        }
        return;
    }
}

} // namespace zelk::ui
