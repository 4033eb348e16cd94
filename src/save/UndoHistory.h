#pragma once

#include "save/UndoRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

// Which way a step of the history goes.
enum class Direction { Undo, Redo };

// The steps a game folder can be taken back and forward by, as the generations of their
// records, and what the last step left. Written whole in one rename, so that a kill leaves the
// history before a step or after it.
struct UndoHistory {
    std::vector<std::uint64_t> undo; // oldest first: Undo takes the last
    std::vector<std::uint64_t> redo; // Redo takes the last; a new save clears them
    // What the last step to complete left, to tell what changed since; nothing in a folder
    // whose history says nothing of it. A save that has begun and not completed leaves the note
    // of the step before it, which tells still which sceneries are registered.
    std::optional<AfterSave> left;

    std::vector<std::uint64_t>& steps(Direction direction) {
        return direction == Direction::Undo ? undo : redo;
    }
    const std::vector<std::uint64_t>& steps(Direction direction) const {
        return direction == Direction::Undo ? undo : redo;
    }
    bool lists(std::uint64_t generation) const;
    // Whether the note is of the last step taken: made by it, the newest of its list.
    bool noteIsOfTheLastStep() const;
};

std::string formatUndoHistory(const UndoHistory& history);
// Nothing for a file of another kind, or one edited into something this program never writes.
std::optional<UndoHistory> parseUndoHistory(const std::vector<std::string>& lines);

} // namespace zelk
