// Unpacking a planned install: the archive's bytes against the limits, into the install's own
// folder, then each add-on moved into place under its real name.
#include "install/AddonInstall.h"
#include "install/AddonPlaces.h"
#include "install/InstallFolders.h"
#include "platform/IoError.h"
#include "text/Quoted.h"

#include <array>
#include <climits>
#include <optional>
#include <unordered_set>

namespace zelk {
namespace {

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

} // namespace zelk
