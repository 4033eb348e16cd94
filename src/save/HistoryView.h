#pragma once

#include "platform/FileSystem.h"
#include "save/UndoHistory.h"
#include "save/UndoRecord.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zelk {

// A step of a game folder's history as the player sees it.
struct HistoryEntry {
    StepSummary step;
    bool undone = false;  // Redo takes it forward again
    bool current = false; // the folder is at it: the last step done
};

// The steps newest first: those that can be redone, then those that can be undone. None where
// there is no history; a Refusal (kDamagedRecord) where it or a record of it cannot be used.
std::vector<HistoryEntry> historyEntries(FileSystem& files, const std::string& gameRoot);

// How many steps take the folder to the entry at index (of historyEntries) or, at the index
// past the last, to before the oldest: redo steps for an undone entry, else undo steps.
struct StepsTo {
    Direction direction = Direction::Undo;
    std::size_t count = 0;
};
StepsTo stepsTo(const std::vector<HistoryEntry>& entries, std::size_t index);

// What the step did, in the player's words: "installed 2 cars (A, B), updated Anna's career".
std::string stepDoneText(const StepSummary& step);

} // namespace zelk
