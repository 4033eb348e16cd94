#pragma once

#include <string>

namespace zelk {

// What keeps a save from starting, said the same way by the window and qxm: a program of the
// game runs from the folder and holds its files (the lock's holder is said in FolderHolder.h).
std::string gameRunningText(const std::string& program);

// The same for an install, which takes the same lock.
std::string gameRunningInstallText(const std::string& program);

// While a save cut short waits to be completed, nothing else changes the game folder: its
// completion must find the folder as the journal left it.
inline constexpr const char* kCutShortSaveWaits =
    "The last save of this game folder was cut short and waits to be completed. Complete it "
    "first (in the manager, or with qxm save --complete), or discard it with qxm save "
    "--discard.";
std::string cutShortSaveWaitsText(const char* nothingDone);
// The same in the window, whose save completes it with the choices the window shows.
inline constexpr const char* kInstallWhileASaveWaits =
    "The last save of this game folder was cut short and waits to be completed. Save first, "
    "which completes it with the choices shown here, or start the manager again to complete it "
    "with its own choices. Nothing was installed.";

} // namespace zelk
