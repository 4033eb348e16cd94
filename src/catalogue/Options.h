#pragma once

namespace zelk {

inline constexpr int kMinimumWindowWidth = 620;
inline constexpr int kMinimumWindowHeight = 450;
inline constexpr int kMostBackupsToKeep = 999;
inline constexpr int kDefaultUndoSaves = 10;
inline constexpr int kMostUndoSaves = 99;

struct Options {
    int windowWidth = kMinimumWindowWidth;
    int windowHeight = kMinimumWindowHeight;
    bool fullScreen = false;
    int displayFormat = 0;  // RGDisplay, 0..5
    int displayFormat2 = 0; // RGDisplay2, 0..1
    bool sortList = false;
    bool sortList2 = false;
    bool makeBackups = false;
    // How many stamped backups of each of a profile's two files to keep; 0 keeps them all.
    int backupsToKeep = 0;
    // How many saves the undo history keeps, oldest dropped first; at least one.
    int undoSaves = kDefaultUndoSaves;

    bool operator==(const Options&) const = default;
};

} // namespace zelk
