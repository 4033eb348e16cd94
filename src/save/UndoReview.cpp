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

std::vector<std::string> changes(const UndoPlan& plan) {
    std::vector<std::string> texts;
    for (const std::string& path : plan.changedSince) {
        texts.push_back(changedSinceText(plan, path));
    }
    return texts;
}

} // namespace

std::string undoReviewText(const UndoPlan& plan) {
    std::string text = std::string("Undoing the ") + recordedCommandName(plan.record.command) +
                       " of " + plan.record.savedAt + ":\n";
    if (plan.empty()) {
        text += "The game folder is already as it was before that save.\n";
    }
    std::vector<std::string> install;
    std::vector<std::string> park;
    for (const UndoMove& move : plan.moves) {
        (move.toParked ? park : install).push_back(move.folder);
    }
    listNames(text, "Cars to install again", install);
    listNames(text, "Cars to park again", park);
    listNames(text, "Sceneries to register again", plan.registering);
    listNames(text, "Sceneries to unregister again", plan.unregistering);
    listNames(text, "Files to put back as they were", shown(plan.restores));
    listNames(text, "Files the save made, to remove", shown(plan.removals));
    listNames(text, "Changed after the save", changes(plan));
    listNames(text, "Car folders", plan.carNotes);
    return text + "\nThe undo can itself be undone, until the next save.\n";
}

std::string changedSinceQuestion(const UndoPlan& plan) {
    std::string text;
    for (const std::string& change : changes(plan)) {
        text += change + "\n";
    }
    return text + "\nKeep leaves these as they are now and undoes the rest; Undo anyway puts "
                  "back what they were before the save.";
}

} // namespace zelk
