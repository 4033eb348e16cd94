#include "install/AddonInstall.h"

#include "catalogue/CarFolders.h"
#include "catalogue/GameFolders.h"
#include "install/InstallFolders.h"
#include "platform/IoError.h"
#include "scan/CarScan.h"
#include "scan/TrackInfoFile.h"
#include "text/Quoted.h"
#include "text/WindowsCase.h"

#include <array>
#include <climits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace zelk {
namespace {

// "Car "Falcon" of "pack.zip"", as messages about one add-on begin.
std::string addonOf(const FoundAddon& addon, const std::string& archive) {
    return std::string(kindName(addon.kind)) + " " + quoted(addon.folder) + " of " +
           quoted(archive);
}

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

// A folder where add-ons of one kind go, as the game spells it, and how messages name it.
struct KindFolder {
    std::string path;
    std::string shown;
};

std::vector<KindFolder> foldersFor(const FileSystem& files, const std::string& gameRoot,
                                   AddonKind kind) {
    if (kind == AddonKind::Scenery) {
        return {{files.lookup(gameRoot, names::kTracksFolder), names::kTracksFolder}};
    }
    return {{carPlaceFolder(files, gameRoot, CarPlace::Installed), names::kCarsFolder},
            {carPlaceFolder(files, gameRoot, CarPlace::Parked),
             std::string(names::kCarsFolder) + "\\" + names::kParkedCarsFolder}};
}

std::string destinationOf(const FileSystem& files, const std::string& gameRoot, AddonKind kind) {
    return foldersFor(files, gameRoot, kind).front().path;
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

// The bytes an archive gives as it unpacks, against the limits.
class UnpackedBytes {
public:
    UnpackedBytes(const InstallLimits& limits, std::uint64_t archiveSize, std::string shownName)
        : limits_(limits), archiveSize_(archiveSize), shownName_(std::move(shownName)) {}

    void add(std::size_t count) {
        total_ += count;
        if (total_ > limits_.maxBytes) {
            throw Refusal(quoted(shownName_) + " would unpack to more than " +
                          std::to_string(limits_.maxBytes >> 20) +
                          " MB, more than any add-on needs. Nothing of it was installed.");
        }
        if (total_ > limits_.ratioFloor && total_ / limits_.maxRatio > archiveSize_) {
            throw Refusal(quoted(shownName_) + " unpacks to more than " +
                          std::to_string(limits_.maxRatio) +
                          " times its own size, as no add-on does (an archive bomb). Nothing " +
                          "of it was installed.");
        }
    }

private:
    const InstallLimits& limits_;
    std::uint64_t archiveSize_;
    std::string shownName_;
    std::uint64_t total_ = 0;
};

// Where an add-on of that kind waits inside the install's folder, under its own name: names of
// one kind are unique within an install.
std::string waitingFolder(const std::string& installFolder, AddonKind kind) {
    return FileSystem::join(installFolder, kind == AddonKind::Car ? "cars" : "sceneries");
}

// Unpacks the accepted add-ons of one archive into the install's folder.
class Unpacking {
public:
    Unpacking(FileSystem& files, std::string folder) : files_(files), folder_(std::move(folder)) {}

    void run(PlannedArchive& archive, StepProgress& progress, const InstallLimits& limits) {
        for (const PlannedAddon& addon : archive.addons) {
            if (addon.refusal.empty()) {
                ensureFolder(waitingFolder(folder_, addon.found.kind), folder_);
                makeFolder(addonFolder(addon.found));
            }
        }
        const std::unique_ptr<AddonSource> reader =
            openAddonSource(files_, archive.path, archive.shownName);
        UnpackedBytes unpacked(limits, reader->packedSize(), archive.shownName);
        const int total = static_cast<int>(archive.addonOfEntry.size());
        for (int index = 0; std::optional<ArchiveEntry> entry = reader->next(); ++index) {
            const int addon =
                index < total ? archive.addonOfEntry[static_cast<std::size_t>(index)] : -1;
            if (addon < 0 || !archive.addons[static_cast<std::size_t>(addon)].refusal.empty()) {
                continue;
            }
            progress.step(index, total, "Unpacking " + entry->name);
            try {
                unpackEntry(*entry, archive, archive.addons[static_cast<std::size_t>(addon)].found,
                            *reader, unpacked);
            } catch (const Refusal&) {
                throw;
            } catch (const IoError& error) {
                // Named as the player knows it: the archive and its entry, not the folder the
                // install unpacks in.
                throw Refusal(quoted(archive.shownName) + ": " + quoted(entry->name) +
                              " could not be unpacked: " + error.reason() +
                              ". Nothing of it was installed.");
            }
        }
        // Everything unpacked is on the disk before the first add-on takes its name, in one
        // flush rather than one for each of thousands of files.
        files_.syncWritten(folder_, written_, {made_.rbegin(), made_.rend()});
    }

private:
    std::string addonFolder(const FoundAddon& addon) const {
        return FileSystem::join(waitingFolder(folder_, addon.kind), addon.folder);
    }

    void unpackEntry(const ArchiveEntry& entry, const PlannedArchive& archive,
                     const FoundAddon& addon, AddonSource& reader, UnpackedBytes& unpacked) {
        // The archive is read a second time: what it says now must still be safe and inside
        // the add-on found the first time.
        if (std::string problem = entryProblem(entry, archive.shownName); !problem.empty()) {
            throw Refusal(problem);
        }
        const std::string name = normalEntryName(entry.name);
        const std::string& prefix = addon.prefix;
        if (name.compare(0, prefix.size(), prefix) != 0 && name + '/' != prefix) {
            throw Refusal(quoted(archive.shownName) + " changed while it was being installed.");
        }
        const std::string relative = name.size() > prefix.size() ? name.substr(prefix.size()) : "";
        const std::string root = addonFolder(addon);
        const std::string path = relative.empty() ? root : FileSystem::join(root, relative);
        if (path.size() >= PATH_MAX) {
            throw Refusal(quoted(archive.shownName) +
                          " holds a name too long to unpack: " + quoted(entry.name) + ".");
        }
        if (entry.kind == EntryKind::Folder) {
            ensureFolder(path, root);
            return;
        }
        ensureFolder(path.substr(0, path.find_last_of('/')), root);
        OutputFile output = files_.createNew(path);
        for (std::string_view block = reader.readBlock(); !block.empty();
             block = reader.readBlock()) {
            unpacked.add(block.size());
            output.write(block);
        }
        output.close();
        written_.push_back(path);
    }

    // Makes the folder and those above it up to top that are missing. Each folder made is
    // looked for once per entry below it, so that deep trees cost no more than their names.
    void ensureFolder(const std::string& path, const std::string& top) {
        std::vector<std::string> missing;
        for (std::string at = path; at.size() > top.size() && !madeSet_.contains(at);
             at.resize(at.find_last_of('/'))) {
            missing.push_back(at);
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            makeFolder(*it);
        }
    }

    void makeFolder(const std::string& path) {
        files_.createDirectory(path);
        made_.push_back(path);
        madeSet_.insert(path);
    }

    FileSystem& files_;
    std::string folder_;
    std::vector<std::string> made_;
    std::unordered_set<std::string> madeSet_;
    std::vector<std::string> written_; // the files unpacked, to be synced together
};

void installArchive(PlannedArchive& archive, FileSystem& files, const std::string& gameRoot,
                    StepProgress& progress, const InstallLimits& limits) {
    std::string folder;
    try {
        folder = makeInstallFolder(files, gameRoot);
        Unpacking(files, folder).run(archive, progress, limits);
    } catch (const std::exception& error) {
        // An IoError of the disk, a Refusal or an ArchiveError of the archive: nothing of it.
        archive.refusal = error.what();
        for (PlannedAddon& addon : archive.addons) {
            addon.refusal = addon.refusal.empty() ? error.what() : addon.refusal;
        }
        if (!folder.empty()) {
            removeInstallFolder(files, folder);
        }
        return;
    }
    // One mover a kind: each lists its two folders once, however many add-ons move.
    std::array<std::optional<FolderPairMover>, 2> movers;
    std::array<std::string, 2> destinations;
    for (PlannedAddon& addon : archive.addons) {
        if (!addon.refusal.empty()) {
            continue;
        }
        const auto kind = static_cast<std::size_t>(addon.found.kind);
        try {
            if (!movers[kind]) {
                const std::string destination = destinationOf(files, gameRoot, addon.found.kind);
                if (!files.isDirectory(destination)) {
                    files.createDirectory(destination);
                }
                movers[kind].emplace(files, waitingFolder(folder, addon.found.kind), destination);
                destinations[kind] = destination;
            }
            movers[kind]->move(addon.found.folder, true);
            addon.installed = true;
        } catch (const IoError& error) {
            addon.refusal = addonOf(addon.found, archive.shownName) +
                            " could not be installed: " + error.what() + ".";
        }
    }
    for (std::size_t kind = 0; kind < destinations.size(); ++kind) {
        try {
            if (!destinations[kind].empty()) {
                files.syncFolder(destinations[kind]);
            }
        } catch (const IoError& error) {
            for (PlannedAddon& addon : archive.addons) {
                if (addon.installed && static_cast<std::size_t>(addon.found.kind) == kind) {
                    addon.refusal = addonOf(addon.found, archive.shownName) +
                                    " was moved into place, but " +
                                    "the disk did not confirm it: " + error.what() + ".";
                }
            }
        }
    }
    removeInstallFolder(files, folder);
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

void installPlanned(InstallPlan& plan, FileSystem& files, const std::string& gameRoot,
                    StepProgress& progress, const InstallLimits& limits) {
    for (PlannedArchive& archive : plan.archives) {
        bool anyToInstall = false;
        for (const PlannedAddon& addon : archive.addons) {
            anyToInstall |= addon.refusal.empty();
        }
        if (archive.refusal.empty() && anyToInstall) {
            installArchive(archive, files, gameRoot, progress, limits);
        }
    }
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
