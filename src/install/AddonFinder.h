#pragma once

#include "install/AddonSource.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

enum class AddonKind { Car, Scenery };

// An add-on found in an archive: a folder that directly holds EditCar.car (a car) or
// EditTrack.sci (a scenery), in any letter case, with everything below it. A car or track file
// at the archive's root makes the whole archive one add-on, named after the archive.
// "Car" or "Scenery", as messages name the kinds.
const char* kindName(AddonKind kind);

struct FoundAddon {
    AddonKind kind = AddonKind::Car;
    std::string folder; // the name it installs under
    std::string prefix; // its folder in the archive with a closing '/'; empty for the root
    std::uint64_t size = 0;
};

struct ArchiveContents {
    std::vector<FoundAddon> addons;
    // For each entry in archive order, the add-on it belongs to (-1: none, not unpacked).
    std::vector<int> addonOfEntry;
    // Set when the archive is refused whole, before anything is written: why, for the player.
    std::string refusal;
};

// An entry's name as the install uses it: '\' taken as a separator as Windows takes it, empty
// and "." parts dropped; a folder's name without its closing '/'.
std::string normalEntryName(std::string_view name);

// Why the entry may not be unpacked, for the player; empty when it may.
std::string entryProblem(const ArchiveEntry& entry, std::string_view shownName);

// The archive's name without its archive extensions ("Falcon.tar.gz" gives "Falcon").
std::string archiveStem(std::string_view archiveName);

// Looks through every entry of an archive, in one pass and in time linear in the length of
// their names, and finds its add-ons. Refuses the archive whole for an entry that would land
// outside its folder (absolute paths, drive letters, ".."), links and devices, names that
// Windows cannot hold or takes for one (differing only in letter case), and encrypted entries.
// archiveName names the root add-on and the archive in the refusal.
ArchiveContents findAddons(const std::vector<ArchiveEntry>& entries, std::string_view archiveName);

} // namespace zelk
