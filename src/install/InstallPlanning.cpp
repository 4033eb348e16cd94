// Planning an install: which add-ons each archive holds, whether their names are free, and
// whether their car and track files read. Nothing is written.
#include "catalogue/GameFolders.h"
#include "install/AddonInstall.h"
#include "install/AddonPlaces.h"
#include "platform/IoError.h"
#include "scan/CarScan.h"
#include "scan/TrackInfoFile.h"
#include "text/Quoted.h"
#include "text/WindowsCase.h"

#include <array>
#include <optional>
#include <unordered_map>

namespace zelk {
namespace {

// The last name of the path, as the player knows the archive or folder: "pack.zip", "Falcon GT"
// of "Downloads/Falcon GT/". Nothing for a whole disk ("/", "C:\\" gives "C:").
std::string shownNameOf(const std::string& path) {
    std::size_t end = path.size();
    while (end > 0 && native::isSeparator(path[end - 1])) {
        --end;
    }
    std::size_t start = end;
    while (start > 0 && !native::isSeparator(path[start - 1])) {
        --start;
    }
    return path.substr(start, end - start);
}

// Names already taken, in upper case, each folder listed once for all archives.
class TakenNames {
public:
    TakenNames(FileSystem& files, std::string gameRoot)
        : files_(files), gameRoot_(std::move(gameRoot)) {}

    // Why the add-on's name is taken; empty when it is free, and then it is taken from now on.
    std::string take(const FoundAddon& addon, const std::string& shownArchive) {
        const std::string upper = toWindowsUpper(addon.folder);
        const std::string refused = addonOf(addon, shownArchive) + " is not installed: ";
        auto& folders = folders_[static_cast<std::size_t>(addon.kind)];
        if (!folders) {
            folders = foldersFor(files_, gameRoot_, addon.kind); // looked up once, not per add-on
        }
        for (const KindFolder& folder : *folders) {
            const auto& names = namesIn(folder.path);
            if (const auto taken = names.find(upper); taken != names.end()) {
                return refused + quoted(folder.shown) + " already holds " + quoted(taken->second) +
                       ".";
            }
        }
        const auto [earlier, added] = planned_.try_emplace(
            std::to_string(static_cast<int>(addon.kind)) + upper, shownArchive);
        if (!added) {
            return refused + quoted(earlier->second) + " installs a " +
                   (addon.kind == AddonKind::Car ? "car" : "scenery") + " of that name.";
        }
        return {};
    }

private:
    // The names in a folder by their upper case, each as the disk spells it; none for a folder
    // that is not there.
    const std::unordered_map<std::string, std::string>& namesIn(const std::string& folder) {
        auto [it, added] = listed_.try_emplace(folder);
        if (added && files_.isDirectory(folder)) {
            for (const DirEntry& entry : files_.list(folder)) {
                it->second.try_emplace(toWindowsUpper(entry.name), entry.name);
            }
        }
        return it->second;
    }

    FileSystem& files_;
    std::string gameRoot_;
    std::array<std::optional<std::vector<KindFolder>>, 2> folders_; // by kind
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> listed_;
    std::unordered_map<std::string, std::string> planned_; // kind and name: the archive
};

// The car and track files of an archive, read as the listing passes them, so that each
// add-on's file is checked before anything is written. Bounded: a file larger than any car or
// track file, or more of them than any archive holds, is left unchecked.
class AddonFileBytes {
public:
    void take(const ArchiveEntry& entry, AddonSource& reader) {
        const std::string normal = normalEntryName(entry.name);
        const std::size_t slash = normal.find_last_of('/');
        const std::string name = toWindowsUpper(normal.substr(slash + 1));
        const bool car = name == toWindowsUpper(names::kCarFile);
        if (entry.kind != EntryKind::File || entry.encrypted || entry.size > kLargest ||
            taken_ + entry.size > kAll || (!car && name != toWindowsUpper(names::kTrackInfoFile))) {
            return;
        }
        std::string bytes;
        for (std::string_view block = reader.readBlock();
             !block.empty() && bytes.size() <= kLargest; block = reader.readBlock()) {
            bytes += block;
        }
        taken_ += bytes.size();
        const std::string folder = slash == std::string::npos ? "" : normal.substr(0, slash + 1);
        byFolder_.try_emplace(key(folder, car), normal, std::move(bytes));
    }

    // Why the add-on's own car or track file cannot be read; empty when it can, or when it was
    // not read.
    std::string problem(const FoundAddon& addon, std::string_view archive) const {
        const bool car = addon.kind == AddonKind::Car;
        const auto found = byFolder_.find(key(addon.prefix, car));
        if (found == byFolder_.end()) {
            return {};
        }
        const auto& [name, bytes] = found->second;
        try {
            InputFile input = InputFile::ofBytes(bytes, std::string(archive) + ": " + name);
            if (car) {
                CarEntry entry;
                ScanCAR(std::move(input), entry);
            } else {
                SceneryEntry entry;
                LoadInfos(input, entry);
            }
        } catch (const IoError& error) {
            return error.what();
        }
        return {};
    }

private:
    static std::string key(const std::string& folder, bool car) {
        return folder + (car ? '\n' : '\r');
    }

    static constexpr std::uint64_t kLargest = std::uint64_t{16} << 20;
    static constexpr std::uint64_t kAll = std::uint64_t{256} << 20;
    // The file's name and bytes, by its folder in the archive and whether it is a car's.
    std::unordered_map<std::string, std::pair<std::string, std::string>> byFolder_;
    std::uint64_t taken_ = 0;
};

PlannedArchive readContents(FileSystem& files, const std::string& path, TakenNames& taken) {
    PlannedArchive planned{path, shownNameOf(path), {}, {}, {}};
    AddonFileBytes addonFiles;
    try {
        const std::unique_ptr<AddonSource> reader = openAddonSource(files, path, planned.shownName);
        std::vector<ArchiveEntry> entries;
        while (std::optional<ArchiveEntry> entry = reader->next()) {
            addonFiles.take(*entry, *reader);
            entries.push_back(std::move(*entry));
        }
        ArchiveContents contents = findAddons(entries, planned.shownName);
        planned.refusal = std::move(contents.refusal);
        planned.addonOfEntry = std::move(contents.addonOfEntry);
        for (FoundAddon& addon : contents.addons) {
            planned.addons.push_back({std::move(addon), {}, false, false, {}});
        }
    } catch (const ArchiveError& error) {
        planned.refusal = error.what();
    }
    if (planned.refusal.empty() && planned.addons.empty()) {
        planned.refusal = quoted(planned.shownName) + " holds no car (a folder with " +
                          names::kCarFile + ") and no scenery (a folder with " +
                          names::kTrackInfoFile + ").";
    }
    if (planned.refusal.empty()) {
        for (PlannedAddon& addon : planned.addons) {
            addon.refusal = taken.take(addon.found, planned.shownName);
            addon.clash = !addon.refusal.empty();
            if (const std::string problem = addonFiles.problem(addon.found, planned.shownName);
                !problem.empty()) {
                addon.unreadable =
                    addonOf(addon.found, planned.shownName) + " installs, but its " +
                    (addon.found.kind == AddonKind::Car ? names::kCarFile : names::kTrackInfoFile) +
                    " cannot be read (" + problem + "): the game may not show it as it should.";
            }
        }
    }
    return planned;
}

} // namespace

bool InstallPlan::everythingInstalls() const {
    for (const PlannedArchive& archive : archives) {
        if (!archive.refusal.empty()) {
            return false;
        }
        for (const PlannedAddon& addon : archive.addons) {
            if (!addon.refusal.empty()) {
                return false;
            }
        }
    }
    return true;
}

InstallPlan planInstall(FileSystem& files, const std::string& gameRoot,
                        const std::vector<std::string>& archivePaths) {
    TakenNames taken(files, gameRoot);
    InstallPlan plan;
    for (const std::string& path : archivePaths) {
        plan.archives.push_back(readContents(files, path, taken));
    }
    return plan;
}

std::vector<std::string> installWarnings(const InstallPlan& plan) {
    std::vector<std::string> warnings;
    for (const PlannedArchive& archive : plan.archives) {
        for (const PlannedAddon& addon : archive.addons) {
            if (archive.refusal.empty() && addon.refusal.empty() && !addon.unreadable.empty()) {
                warnings.push_back(addon.unreadable);
            }
        }
    }
    return warnings;
}

std::vector<std::string> installMessages(const InstallPlan& plan) {
    std::vector<std::string> messages;
    for (const PlannedArchive& archive : plan.archives) {
        if (!archive.refusal.empty()) {
            messages.push_back(archive.refusal);
            continue;
        }
        for (const PlannedAddon& addon : archive.addons) {
            if (!addon.refusal.empty()) {
                messages.push_back(addon.refusal);
            }
        }
    }
    return messages;
}

} // namespace zelk
