#pragma once

#include <string>
#include <vector>

namespace zelk::fixtures {

// The folder of the disk the tests run on, from ZELK_TEST_DISK (an NTFS or exFAT mount, say);
// empty for the system's temporary folder.
std::string testDisk();

// What the disk under test does, found out once by trying: whether it lists every name in
// lower case (lowntfs-3g's ignore_case).
bool diskListsLowerCase();
// Whether a file can have a second name (not on FAT and exFAT).
bool diskHasHardLinks();

// The names of a folder's entries, sorted by their bytes.
std::vector<std::string> sortedNames(const std::string& dir);
// Names as the disk under test lists them; listedNames() sorts them by their bytes, as
// sortedNames() of a folder holding exactly these gives them.
std::vector<std::string> listedNames(std::vector<std::string> names);
std::string listed(std::string name);

} // namespace zelk::fixtures
