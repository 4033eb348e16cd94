#pragma once

#include "platform/FileSystem.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zelk {

// What the game folder holds of what a save acts on: the car folders and where they lie, the
// scenery and profile folders, and a fingerprint of each file the save rewrites. Two readings
// that differ tell of a change made behind the manager's back.
struct GameFolderState {
    std::set<std::string> installedCars;
    std::set<std::string> parkedCars;
    std::set<std::string> sceneries;
    std::set<std::string> profiles;
    // By the file's name as a message shows it; a missing file has no entry.
    std::map<std::string, std::uint64_t> files;

    bool operator==(const GameFolderState&) const = default;
};

// Throws IoError when a folder or file that exists cannot be read.
GameFolderState readGameFolderState(FileSystem& files, const std::string& gameRoot);

// One line per change from before to now, in plain words.
std::vector<std::string> describeChanges(const GameFolderState& before, const GameFolderState& now);

// Asks whether to read the game folder again rather than save over the changes; names the
// first few of them.
std::string readAgainQuestion(const std::vector<std::string>& changes);

} // namespace zelk
