/*
 * Gives the answers for a front end that can only show messages: a question goes to messageBox(),
 * which a derived class must supply, and is then declined. The two file choosers show nothing and
 * come back empty. A class that can really ask overrides the question itself.
 */
#include "platform/Dialogs.h"

namespace zelk {

bool Dialogs::askRetry(const std::string& text, const std::string& caption) {
    messageBox(text, caption, MessageIcon::Warning);
    return false;
}

bool Dialogs::askYesNo(const std::string& text, const std::string& caption) {
    messageBox(text, caption, MessageIcon::Warning);
    return false;
}

UnsavedAnswer Dialogs::askToSave(const std::string& text, const std::string& caption) {
    messageBox(text, caption, MessageIcon::Warning);
    return UnsavedAnswer::Cancel;
}

// Later, not Discard, so that a save cut short is neither completed nor forgotten without an
// answer.
CutShortAnswer Dialogs::askToComplete(const std::string& text, const std::string& caption) {
    messageBox(text, caption, MessageIcon::Warning);
    return CutShortAnswer::Later;
}

bool Dialogs::review(const std::string& text, const std::string& caption,
                     const std::string& /*confirm*/) {
    messageBox(text, caption, MessageIcon::None);
    return false;
}

// Keep would still go on with the undo for the other files; Cancel does nothing.
ChangedSinceAnswer Dialogs::askUndoOverChanges(const std::string& text, const std::string& caption,
                                               const std::string& /*anyway*/) {
    messageBox(text, caption, MessageIcon::Warning);
    return ChangedSinceAnswer::Cancel;
}

// Nothing is returned rather than 0, because 0 would mean that the first row was chosen.
std::optional<std::size_t> Dialogs::chooseRow(const RowChoice& choice) {
    messageBox(choice.heading, choice.caption, MessageIcon::None);
    return std::nullopt;
}

std::optional<std::vector<int>> Dialogs::askCounts(const CountQuestion& question) {
    messageBox(question.text, question.caption, MessageIcon::None);
    return std::nullopt;
}

std::vector<std::string> Dialogs::chooseFiles(const std::string& /*caption*/,
                                              const std::string& /*filter*/) {
    return {};
}

std::optional<std::string> Dialogs::chooseFolder(const std::string& /*caption*/) {
    return std::nullopt;
}

// The description must come without a full stop of its own, or the box shows two.
void showIoError(Dialogs& dialogs, const std::string& description) {
    dialogs.messageBox(description + ".", kApplicationTitle, MessageIcon::Error);
}

} // namespace zelk
