/*
 * Captures the files below a folder as a map from relative path to content, and compares two such
 * captures. Only regular files are recorded, so an added or removed empty folder does not show up
 * as a difference.
 */
#include "support/Snapshot.h"

#include "support/TempDir.h"
#include "text/AsciiCase.h"

#include <filesystem>

namespace zelk::fixtures {

Snapshot snapshot(const std::string& root) {
    Snapshot files;
    const std::filesystem::path top = fsPath(root);
    for (auto entry = std::filesystem::recursive_directory_iterator(top);
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        // Skipped at the top level only; a folder of that name deeper down is still captured.
        // Recursion must be turned off before the loop's increment, which would otherwise descend
        // into it.
        if (entry.depth() == 0 && entry->is_directory() &&
            equalsIgnoringAsciiCase(fsName(entry->path().filename()), "rumm.undo")) {
            entry.disable_recursion_pending();
            continue;
        }
        if (entry->is_regular_file()) {
            files[fsName(std::filesystem::relative(entry->path(), top))] =
                readFile(fsName(entry->path()));
        }
    }
    return files;
}

std::vector<std::string> differingPaths(const Snapshot& left, const Snapshot& right) {
    std::vector<std::string> paths;
    for (const auto& [path, content] : left) {
        if (const auto other = right.find(path); other == right.end() || other->second != content) {
            paths.push_back(path);
        }
    }
    // Only paths missing from left are added here, so a changed file is not listed twice.
    for (const auto& [path, content] : right) {
        if (!left.contains(path)) {
            paths.push_back(path);
        }
    }
    return paths;
}

} // namespace zelk::fixtures
