#pragma once

#include <map>
#include <string>
#include <vector>

namespace zelk::fixtures {

// Every regular file below a folder: its path there, as the disk lists it, and its content; the
// undo record aside, as a player compares a game folder before and after a save or an undo.
using Snapshot = std::map<std::string, std::string>;
Snapshot snapshot(const std::string& root);

// The paths whose contents differ, or that only one side has: short failure messages.
std::vector<std::string> differingPaths(const Snapshot& left, const Snapshot& right);

} // namespace zelk::fixtures
