/*
 * Words an UndoPlan for the player, as the full review and as the question about files changed
 * since. Both read the plan alone and change nothing, and both take their lines on changed files
 * from changes(), so a file is described alike in each.
 */
#include "save/UndoReview.h"

#include "catalogue/ShownGamePath.h"
#include "save/ReviewText.h"

namespace zelk {
namespace {

std::vector<std::string> shown(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const std::string& path : paths) {
        names.push_back(shownGamePath(path));
    }
    return names;
}

// Leaves kept at its default, so each text tells what going ahead costs, not that the file stays.
std::vector<std::string> changes(const UndoPlan& plan) {
    std::vector<std::string> texts;
    for (const std::string& path : plan.changedSince) {
        texts.push_back(changedSinceText(plan, path));
    }
    return texts;
}

} // namespace

std::string undoReviewText(const UndoPlan& plan) {
    const bool undo = plan.direction == Direction::Undo;
    // The summary names the save or career restore itself, even when the record was made by an
    // undo or redo of it, as long as the record carries the step.
    const StepSummary step = plan.record.summary();
    std::string text = std::string(undo ? "Undoing the " : "Redoing the ") +
                       recordedCommandName(step.command) + " of " + step.when + ":\n";
    // empty() does not look at the sceneries, so registrations may still be listed below this
    // sentence.
    if (plan.empty()) {
        text += undo ? "The game folder is already as it was before it.\n"
                     : "The game folder is already as it left it.\n";
    }
    std::vector<std::string> install;
    std::vector<std::string> park;
    for (const UndoMove& move : plan.moves) {
        (move.toParked ? park : install).push_back(move.folder);
    }
    listNames(text, "Cars to install again", install);
    listNames(text, "Cars to park again", park);
    std::vector<std::string> fromTrash;
    for (const FromTrash& back : plan.fromTrash) {
        fromTrash.push_back(shownGamePath(back.path));
    }
    listNames(text, "Folders to bring back from the trash", fromTrash);
    listNames(text, "Folders to move to the trash again", shown(plan.toTrash));
    listNames(text, "Sceneries to register again", plan.registering);
    listNames(text, "Sceneries to unregister again", plan.unregistering);
    listNames(text, "Files to put back as they were", shown(plan.restores));
    listNames(text, undo ? "Files it made, to remove" : "Files to remove", shown(plan.removals));
    // Names the last step, which may differ from the one in the heading: after an undo, the review
    // of a redo says "Changed after the undo".
    listNames(text, std::string("Changed after the ") + recordedCommandName(plan.lastStep),
              changes(plan));
    listNames(text, "Car folders", plan.carNotes);
    listNames(text, "Set aside", plan.trashNotes);
    return text + (undo ? "\nRedo takes it forward again, until the next save.\n"
                        : "\nUndo takes it back again.\n");
}

// The closing question is there even when no file changed, so a caller learns that from
// changedSince, not from an empty text.
std::string changedSinceQuestion(const UndoPlan& plan) {
    std::string text;
    for (const std::string& change : changes(plan)) {
        text += change + "\n";
    }
    return text + (plan.direction == Direction::Undo
                       ? "\nKeep leaves these as they are now and undoes the rest; Undo anyway "
                         "puts back what they were before the save."
                       : "\nKeep leaves these as they are now and redoes the rest; Redo anyway "
                         "puts back what the save made of them.");
}

} // namespace zelk
