/*
 * Finds out how the disk under test treats names, so that tests can state what they expect on
 * differing disks. The first question about its behaviour runs one probe in a folder of its own,
 * and later questions read the kept answer. listedNames() brings expected names into the form that
 * sortedNames() reads from the disk.
 */
#include "support/TestDisk.h"

#include "platform/FileSystem.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace zelk::fixtures {
namespace {

struct DiskBehaviour {
    bool listsLowerCase = false;
    bool hardLinks = false;
};

const DiskBehaviour& diskBehaviour() {
    static const DiskBehaviour behaviour = [] {
        const TempDir probe(Disk::UnderTest, Handed::Never);
        writeFile(probe / "CaseProbe", "");
        DiskBehaviour found;
        // The comparison needs the probe folder to hold this one file, so the hard link is tried
        // afterwards.
        found.listsLowerCase = sortedNames(probe.path()) == std::vector<std::string>{"caseprobe"};
        std::error_code refused;
        std::filesystem::create_hard_link(fsPath(probe / "CaseProbe"), fsPath(probe / "LinkProbe"),
                                          refused);
        found.hardLinks = !refused;
        return found;
    }();
    return behaviour;
}

} // namespace

std::string testDisk() {
    const char* disk = std::getenv("ZELK_TEST_DISK");
    return disk != nullptr ? disk : "";
}

bool diskListsLowerCase() {
    return diskBehaviour().listsLowerCase;
}

bool diskHasHardLinks() {
    return diskBehaviour().hardLinks;
}

std::vector<std::string> sortedNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fsPath(dir))) {
        names.push_back(fsName(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string listed(std::string name) {
    if (diskListsLowerCase()) {
        std::transform(name.begin(), name.end(), name.begin(), [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
    }
    return name;
}

std::vector<std::string> listedNames(std::vector<std::string> names) {
    for (std::string& name : names) {
        name = listed(std::move(name));
    }
    // Sorted after the change of case, which can alter the order: Z comes before a in bytes, but z
    // after it.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace zelk::fixtures
