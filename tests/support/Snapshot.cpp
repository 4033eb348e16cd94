#include "support/Snapshot.h"

#include "support/TempDir.h"

#include <filesystem>

namespace zelk::fixtures {

Snapshot snapshot(const std::string& root) {
    Snapshot files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[std::filesystem::relative(entry.path(), root).string()] =
                readFile(entry.path().string());
        }
    }
    return files;
}

} // namespace zelk::fixtures
