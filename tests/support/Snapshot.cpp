#include "support/Snapshot.h"

#include "support/TempDir.h"

#include <filesystem>

namespace zelk::fixtures {

Snapshot snapshot(const std::string& root) {
    Snapshot files;
    const std::filesystem::path top = fsPath(root);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
        if (entry.is_regular_file()) {
            files[fsName(std::filesystem::relative(entry.path(), top))] =
                readFile(fsName(entry.path()));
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
    for (const auto& [path, content] : right) {
        if (!left.contains(path)) {
            paths.push_back(path);
        }
    }
    return paths;
}

} // namespace zelk::fixtures
