/*
 * Turns the history into lines of text and back, and tells which records it holds. Formatting
 * writes the steps to undo, the steps to redo and then the note, and parsing relies on the note
 * coming last. The parser returns a history only when the whole reading succeeds, so a caller
 * never gets half of one.
 */
#include "save/UndoHistory.h"

#include "save/RecordLines.h"

#include <algorithm>

namespace zelk {
namespace {

using namespace recordlines;

constexpr const char* kHistoryTitle =
    "ZELK Manager: the saves it can undo and redo here, oldest first, and what the last step left.";

} // namespace

bool UndoHistory::lists(std::uint64_t generation) const {
    return std::find(undo.begin(), undo.end(), generation) != undo.end() ||
           std::find(redo.begin(), redo.end(), generation) != redo.end();
}

// A save, a restore or a redo leaves its record at the end of undo, an undo leaves it at the end
// of redo. With undo {3} and redo {5}, a note of 5 or of 3 passes, a note of 4 does not.
bool UndoHistory::noteIsOfTheLastStep() const {
    return left && ((!undo.empty() && undo.back() == left->generation) ||
                    (!redo.empty() && redo.back() == left->generation));
}

std::string formatUndoHistory(const UndoHistory& history) {
    std::string text = std::string(kHistoryTitle) + kLineEnd;
    for (const Direction direction : {Direction::Undo, Direction::Redo}) {
        for (const std::uint64_t generation : history.steps(direction)) {
            addLine(text,
                    {direction == Direction::Undo ? "undo" : "redo", std::to_string(generation)});
        }
    }
    if (history.left) {
        addAfterLines(text, *history.left);
    }
    return text;
}

std::optional<UndoHistory> parseUndoHistory(const std::vector<std::string>& lines) {
    UndoHistory history;
    bool noted = false;
    const bool read =
        readLines(lines, kHistoryTitle, [&](std::string_view key, std::string_view rest) {
            if (key == "undo" || key == "redo") {
                std::uint64_t generation = 0;
                // A generation stands once in the two lists together, so a repeated one is
                // refused, as is a step after the note.
                if (noted || !readNumber(rest, generation) || history.lists(generation)) {
                    return false;
                }
                history.steps(key == "undo" ? Direction::Undo : Direction::Redo)
                    .push_back(generation);
                return true;
            }
            // The note begins with the record it belongs to.
            if (!history.left) {
                // Set before the key is looked at, so just the first line of the note has to be
                // "left"; the later ones go straight to readAfterLine.
                history.left.emplace();
                if (key != "left") {
                    return false;
                }
            }
            noted = true;
            return readAfterLine(*history.left, key, rest);
        });
    return read ? std::optional(history) : std::nullopt;
}

} // namespace zelk
