#pragma once

#include "catalogue/Catalogue.h"
#include "platform/FileSystem.h"
#include "platform/StagedFile.h"
#include "save/BackupClock.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

inline constexpr int kCareerBaseCars = 128;
inline constexpr int kCareerBaseTracks = 120;

// The files of a ticked profile as a save writes them. A save that completes one cut short
// keeps the stamped backups the cut-short run made of them already rather than make another.
struct ProfileFiles {
    std::string folder;
    StagedPaths career;
    StagedPaths profile;
    std::string careerBackupMade{};
    std::string profileBackupMade{};
};
std::vector<ProfileFiles> tickedProfileFiles(const Catalogue& catalogue, const FileSystem& files);

// The add-on cars and tracks the update gives every ticked career rows for.
struct AddonRows {
    int cars = 0;
    int tracks = 0;
    bool operator==(const AddonRows&) const = default;
};
AddonRows addonRowsOf(const Catalogue& catalogue);
// The add-on rows the career file holds now; nothing for a file that cannot be read to its
// CarsDB and TracksDB.
std::optional<AddonRows> careerAddonRows(FileSystem& files, const std::string& career);

// Keeps every profile ticked in "Profiles To Alert:" consistent with the cars enabled and the
// tracks of the ticked sceneries: first every career file gets its base rows of CarsDB and
// TracksDB and one fresh row per car and per track, then every profile file gets the totals of
// its own career file. Each file is replaced whole, the old one kept as a time-stamped backup
// when the catalogue's options say so. An input/output failure, or a file without the layout
// the update needs, is an IoError that ends the update there; profiles finished stay finished.
// beforeFile hears of each file as its rewrite begins, for a display of the save's progress.
// Gives the paths of the backups it made, in the order made.
std::vector<std::string>
UpdateProfiles(const Catalogue& catalogue, FileSystem& files, BackupClock& clock,
               const std::vector<ProfileFiles>& ticked,
               const std::function<void(const std::string& what)>& beforeFile = {});

} // namespace zelk
