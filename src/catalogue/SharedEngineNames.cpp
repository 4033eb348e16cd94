/*
 * Finds the groups of sceneries that share an engine name and turns them into three kinds of text:
 * one message for all groups, the reason a save is refused, and a note for each list line. The
 * groups are worked out anew from the catalogue on each call, so the texts follow its current
 * ticks and folders. Sceneries are handled by their catalogue index from 1 throughout.
 */
#include "catalogue/SharedEngineNames.h"

#include "catalogue/GameFolders.h"
#include "text/AsciiCase.h"
#include "text/Quoted.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace zelk {
namespace {

// One folder gives "A", two give "A" and "B", three give "A", "B" and "C".
std::string quotedFolders(const Catalogue& catalogue, const std::vector<int>& sceneries) {
    std::string text;
    for (std::size_t k = 0; k < sceneries.size(); ++k) {
        text += k == 0 ? "" : k + 1 == sceneries.size() ? " and " : ", ";
        text += quoted(catalogue.scenery(sceneries[k]).folderName);
    }
    return text;
}

} // namespace

std::vector<EngineNameGroup> sharedEngineNames(const Catalogue& catalogue) {
    // Per engine name: the first scenery that has it, and its group once a second one has too.
    struct Seen {
        int first;
        // An index into groups rather than a pointer, as groups may move its elements when it
        // grows; SIZE_MAX means that no group is open yet.
        std::size_t group = SIZE_MAX;
    };
    std::vector<EngineNameGroup> groups;
    std::unordered_map<std::string, Seen> seen;
    for (int i = 1; i <= catalogue.sceneryCount(); ++i) {
        const SceneryEntry& scenery = catalogue.scenery(i);
        if (scenery.engineName.empty() || !scenery.readError.empty()) {
            continue;
        }
        // The upper-case key makes spellings that differ only in a-z case meet. try_emplace leaves
        // an entry that is already there alone, so first stays the lowest index.
        const auto [it, isFirst] = seen.try_emplace(toAsciiUpper(scenery.engineName), Seen{i});
        if (isFirst) {
            continue;
        }
        // The second scenery of a name opens the group and puts the first one in before itself.
        // With engine names X, Y, x, the third finds X's entry, opens a group holding 1 and then
        // adds 3, giving {1, 3}; Y never gets a group. Groups therefore stand in the order in
        // which their second member turned up.
        if (it->second.group == SIZE_MAX) {
            it->second.group = groups.size();
            groups.push_back({catalogue.scenery(it->second.first).engineName, {it->second.first}});
        }
        groups[it->second.group].sceneries.push_back(i);
    }
    return groups;
}

std::string sharedEngineNamesMessage(const Catalogue& catalogue) {
    const std::vector<EngineNameGroup> groups = sharedEngineNames(catalogue);
    if (groups.empty()) {
        return {};
    }
    std::string text = "The game knows a scenery by its engine name, and these scenery folders "
                       "share one, so only one of each group can be registered:";
    for (const EngineNameGroup& group : groups) {
        text +=
            "\n  " + quotedFolders(catalogue, group.sceneries) + ": " + quoted(group.engineName);
        // The remark about a guess is added only for a group with a scenery marked
        // registrationGuessed, and it names that scenery's folder.
        const auto guessed =
            std::find_if(group.sceneries.begin(), group.sceneries.end(),
                         [&](int i) { return catalogue.scenery(i).registrationGuessed; });
        if (guessed != group.sceneries.end()) {
            text += " (the front end registers that name, and nothing tells which folder it was "
                    "meant for: " +
                    quoted(catalogue.scenery(*guessed).folderName) + ", the first, is ticked)";
        }
    }
    text += std::string("\nTick the one the game should use. To keep the others out of the way, "
                        "move their folders out of ") +
            quoted(names::kTracksFolder) + ".";
    return text;
}

// Stops at the first group with two or more ticked, so a further clash is told only once this one
// is settled. Folders of the group that are not ticked are not named.
std::string saveBlockedBySharedEngineName(const Catalogue& catalogue) {
    for (const EngineNameGroup& group : sharedEngineNames(catalogue)) {
        std::vector<int> ticked;
        std::copy_if(group.sceneries.begin(), group.sceneries.end(), std::back_inserter(ticked),
                     [&](int i) { return catalogue.scenery(i).ticked; });
        if (ticked.size() > 1) {
            return "Nothing was saved: the sceneries " + quotedFolders(catalogue, ticked) +
                   (ticked.size() == 2 ? " are both ticked" : " are all ticked") +
                   ", but they share the engine name " + quoted(group.engineName) +
                   ", by which the game knows a scenery, so only one of them can be registered. "
                   "Untick all but one and save again.";
        }
    }
    return {};
}

std::vector<std::string> sharedEngineNameNotes(const Catalogue& catalogue) {
    std::vector<std::string> notes(static_cast<std::size_t>(catalogue.sceneryCount()));
    for (const EngineNameGroup& group : sharedEngineNames(catalogue)) {
        // A group holds at least two sceneries, so this is never below 1.
        const std::size_t others = group.sceneries.size() - 1;
        const std::string note = "Shares its engine name " + quoted(group.engineName) + " with " +
                                 (others == 1 ? std::string("one other scenery folder")
                                              : std::to_string(others) + " other scenery folders") +
                                 ": the game can register only one of them.";
        // Two lines of one title are told apart by their folders.
        for (const int i : group.sceneries) {
            // A scenery has one engine name and so is in one group at most: no note overwrites
            // another.
            notes[static_cast<std::size_t>(i - 1)] =
                "Folder " + quoted(catalogue.scenery(i).folderName) + ". " + note;
        }
    }
    return notes;
}

} // namespace zelk
