#pragma once

#include <string>

namespace zelk {

// What keeps a save from starting, said the same way by the window and qxm: another save of
// the game folder holds its lock, or a program of the game runs from it and holds its files.
inline constexpr const char* kAnotherSaveRunning =
    "Another save of this game folder is running. Nothing was saved.";
std::string gameRunningText(const std::string& program);

// The same for an install, which takes the same lock.
inline constexpr const char* kAnotherWriteRunning =
    "Another save or install of this game folder is running. Nothing was installed.";
std::string gameRunningInstallText(const std::string& program);

} // namespace zelk
