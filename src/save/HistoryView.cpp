/*
 * Turns the undo folder's history into a list for display, works out how far an entry is from the
 * present state, and words what a step did. historyEntries puts the undone steps before the done
 * ones, and stepsTo relies on that order: it counts the undone entries and takes the count as the
 * border between redo and undo.
 */
#include "save/HistoryView.h"

#include "platform/IoError.h"
#include "save/UndoFolder.h"
#include "save/UndoPlan.h"

#include <algorithm>

namespace zelk {
namespace {

// Appends one part to text, or nothing for an empty list. Installed A and B, then parked C, gives
// "installed 2 cars (A, B); parked 1 car (C)".
void addPart(std::string& text, const char* verb, const std::vector<std::string>& names,
             const char* one, const char* many) {
    if (names.empty()) {
        return;
    }
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    text += (text.empty() ? "" : "; ") + std::string(verb) + " " + std::to_string(names.size()) +
            " " + (names.size() == 1 ? one : many) + " (" + list + ")";
}

} // namespace

std::vector<HistoryEntry> historyEntries(FileSystem& files, const std::string& gameRoot) {
    UndoFolder folder(files, gameRoot);
    const std::optional<UndoHistory> history = folder.history();
    if (!history) {
        throw Refusal(kDamagedRecord);
    }
    std::vector<HistoryEntry> entries;
    const auto add = [&](std::uint64_t generation, bool undone) {
        const std::optional<UndoRecord> record = folder.recordOf(generation);
        if (!record) {
            throw Refusal(kDamagedRecord);
        }
        entries.push_back({record->summary(), undone, false});
    };
    // Redo takes the last of its list first: the first of it is the newest step.
    for (const std::uint64_t generation : history->redo) {
        add(generation, true);
    }
    // The undo list ends with the newest step, so it is walked backwards to carry on from newest
    // to oldest.
    for (auto generation = history->undo.rbegin(); generation != history->undo.rend();
         ++generation) {
        add(*generation, false);
    }
    // The first entry not undone is the last step done. When every step is undone there is none,
    // and no entry is marked.
    const auto current = std::find_if(entries.begin(), entries.end(),
                                      [](const HistoryEntry& entry) { return !entry.undone; });
    if (current != entries.end()) {
        current->current = true;
    }
    return entries;
}

// With 2 undone entries of 5, index 0 gives 2 redo steps, index 2 (the current one) 0 undo steps,
// and index 5 gives 3, to before the oldest. A larger index is cut to the size.
StepsTo stepsTo(const std::vector<HistoryEntry>& entries, std::size_t index) {
    const auto undone = static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(), [](const HistoryEntry& entry) { return entry.undone; }));
    if (index < undone) {
        return {Direction::Redo, undone - index};
    }
    return {Direction::Undo, std::min(index, entries.size()) - undone};
}

std::string stepDoneText(const StepSummary& step) {
    std::string text;
    addPart(text, "installed", step.installed, "car", "cars");
    addPart(text, "parked", step.parked, "car", "cars");
    addPart(text, "registered", step.registered, "scenery", "sceneries");
    addPart(text, "unregistered", step.unregistered, "scenery", "sceneries");
    addPart(text, "set aside", step.setAside, "add-on", "add-ons");
    if (step.command == RecordedCommand::CareerRestore) {
        addPart(text, "restored the career of", step.profiles, "profile", "profiles");
    } else {
        addPart(text, "updated", step.profiles, "profile", "profiles");
    }
    return text.empty() ? std::string("moved no car, changed no registration, updated no profile")
                        : text;
}

} // namespace zelk
