#pragma once

#include "support/TempDir.h"
#include "support/TestDisk.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace zelk::fixtures {

// The record the next undo (or redo) takes, as the history names it, relative to the game
// folder and as the disk lists it: "rumm.undo/record-3.txt"; empty when there is none.
inline std::string nextRecordPath(const std::string& gameRoot, bool redo = false) {
    const std::string text = readFile(gameRoot + "/" + listed("rumm.undo/history.txt"));
    const std::string key = redo ? "\nredo\t" : "\nundo\t";
    std::string generation;
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        const std::size_t start = at + key.size();
        generation = text.substr(start, text.find('\r', start) - start);
    }
    return generation.empty() ? std::string() : listed("rumm.undo/record-" + generation + ".txt");
}

// The history as a folder keeps it whose note of what the last step left is gone: the lists of
// steps alone.
inline void forgetWhatTheLastStepLeft(const std::string& gameRoot) {
    const std::string path = gameRoot + "/" + listed("rumm.undo/history.txt");
    const std::string text = readFile(path);
    std::filesystem::remove(fsPath(path));
    writeFile(path, text.substr(0, text.find("\r\nleft\t") + 2));
}

} // namespace zelk::fixtures
