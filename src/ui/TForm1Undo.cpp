// Undo last save: its review, the question about what changed since, and the undo itself.
#include "platform/IoError.h"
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

// The files to leave as they are; nothing when the player cancels.
std::optional<std::set<std::string>> filesToKeep(Dialogs& dialogs, const UndoPlan& plan) {
    if (plan.changedSince.empty()) {
        return std::set<std::string>();
    }
    switch (dialogs.askUndoOverChanges(changedSinceQuestion(plan), kUndoCaption)) {
    case ChangedSinceAnswer::Keep:
        return std::set<std::string>(plan.changedSince.begin(), plan.changedSince.end());
    case ChangedSinceAnswer::UndoAnyway:
        return std::set<std::string>();
    case ChangedSinceAnswer::Cancel:
        break;
    }
    return std::nullopt;
}

} // namespace

void TForm1::undoClick() {
    if (!BUndo->isEnabled()) {
        return;
    }
    CLBox1ClickCheck();
    CLBox3ClickCheck();
    if (hasUnsavedChanges() &&
        !platform_.dialogs.askYesNo("Your changes to the game folder are not saved, and the undo "
                                    "reads the folder again: they are lost. Undo the last save "
                                    "anyway?",
                                    kApplicationTitle)) {
        return;
    }
    const std::optional<FolderLock> lock = passGateFor(FolderCommand::Undo);
    if (!lock) {
        return;
    }
    const std::string& root = catalogue_.gameRoot;
    std::optional<UndoPlan> plan;
    try {
        plan = planUndo(platform_.files, root);
    } catch (const IoError& error) {
        showIoError(platform_.dialogs, error.what());
        return;
    }
    if (!plan) {
        platform_.dialogs.messageBox("There is no save to undo yet: each save keeps what it "
                                     "replaces, so that it can be undone.",
                                     kApplicationTitle, MessageIcon::None);
        return;
    }
    if (!platform_.dialogs.review(undoReviewText(*plan), kUndoCaption, "Undo")) {
        return;
    }
    const std::optional<std::set<std::string>> keep = filesToKeep(platform_.dialogs, *plan);
    if (!keep) {
        return;
    }
    UndoResult result = UndoResult::Failed;
    const DroppedInput dropped(*this); // until the folder is read as the undo left it
    {
        LongTaskDisplay display(*SaveBar);
        result =
            undoLastSave(platform_.files, platform_.dialogs, root, *plan, *keep, clock_, display);
    }
    readGameFolderAgain(false);
    setTextShowingCut(StatusLine,
                      toDisplayMessage(result == UndoResult::Completed
                                           ? std::string("Undone: the folder is as before the ") +
                                                 recordedCommandName(plan->record.command) +
                                                 " of " + plan->record.savedAt + "."
                                           : "The undo is not complete."));
}

void TForm1::undoWasCutShort(Platform& platform, const std::string& gameRoot) {
    switch (platform.dialogs.askToComplete(kCutShortUndoQuestion, kApplicationTitle)) {
    case CutShortAnswer::Later:
        return;
    case CutShortAnswer::Complete:
        completeInterruptedUndo(platform.files, platform.dialogs, gameRoot);
        return;
    case CutShortAnswer::Discard:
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
