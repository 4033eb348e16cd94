#pragma once

#include <optional>
#include <string>

namespace zelk {

// A running program (a .exe) from inside folder, as its command line names it, or nothing.
// Under Wine a program is named by its Windows path (Z:\games\zelk\QX_Starter.exe, any letter
// case), which is turned back into the Linux path through the drive letters of its prefix.
std::optional<std::string> runningProgramIn(const std::string& folder);

} // namespace zelk
