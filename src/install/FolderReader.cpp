#include "install/FolderReader.h"

#include "platform/IoError.h"
#include "text/Quoted.h"

#include <limits>

namespace zelk {
namespace {

constexpr std::size_t kBlockSize = 65536;

} // namespace

FolderReader::FolderReader(FileSystem& files, std::string path, std::string topName)
    : files_(files), path_(std::move(path)), topName_(std::move(topName)) {}

std::uint64_t FolderReader::packedSize() const {
    return std::numeric_limits<std::uint64_t>::max();
}

void FolderReader::unreadable(const std::string& entry, const std::string& why) const {
    throw ArchiveError(quoted(topName_) + ": " + quoted(entry) + " cannot be read: " + why + ".");
}

// The folder as it was listed; nothing for the dropped folder itself, which the player named and
// which may be a link.
std::optional<native::Identity> FolderReader::identityBelowTop(const std::string& path,
                                                               const std::string& prefix) const {
    if (open_.empty()) {
        return std::nullopt;
    }
    if (native::entryKindOf(path) != native::Kind::Folder) {
        unreadable(prefix, "it changed while it was read");
    }
    return native::identityOf(path);
}

void FolderReader::enter(std::string path, std::string prefix) {
    const std::optional<native::Identity> identity = identityBelowTop(path, prefix);
    std::vector<DirEntry> entries;
    try {
        entries = files_.list(path);
    } catch (const IoError& error) {
        unreadable(prefix, error.reason());
    }
    open_.push_back({std::move(path), std::move(prefix), std::move(entries), 0, identity});
}

// A folder swapped for a link since it was listed would have its files read from wherever the
// link leads: each folder on the way is still the one listed.
void FolderReader::checkFoldersUnchanged(const std::string& entry) const {
    for (const Listed& folder : open_) {
        if (folder.identity && (native::entryKindOf(folder.path) != native::Kind::Folder ||
                                native::identityOf(folder.path) != folder.identity)) {
            unreadable(entry, "its folder changed while it was read");
        }
    }
}

std::optional<ArchiveEntry> FolderReader::next() {
    file_.reset();
    if (!started_) {
        started_ = true;
        enter(path_, topName_ + '/');
        return ArchiveEntry{open_.back().prefix, EntryKind::Folder, 0, false};
    }
    while (!open_.empty() && open_.back().next == open_.back().entries.size()) {
        open_.pop_back();
    }
    if (open_.empty()) {
        return std::nullopt;
    }
    Listed& folder = open_.back();
    const DirEntry& entry = folder.entries[folder.next++];
    std::string name = folder.prefix + entry.name;
    if (entry.isLink) {
        return ArchiveEntry{std::move(name), EntryKind::Link, 0, false};
    }
    if (entry.isDirectory) {
        name += '/';
        enter(FileSystem::join(folder.path, entry.name), name);
        return ArchiveEntry{std::move(name), EntryKind::Folder, 0, false};
    }
    try {
        // Not through a link that took the file's place since the listing.
        file_ = files_.openFile(folder.path, entry.name, false);
    } catch (const IoError& error) {
        unreadable(name, error.reason());
    }
    checkFoldersUnchanged(name);
    if (!file_) { // a device, a pipe, a link now: nothing an add-on holds
        return ArchiveEntry{std::move(name), EntryKind::Other, 0, false};
    }
    fileName_ = name;
    return ArchiveEntry{std::move(name), EntryKind::File, file_->size(), false};
}

std::string_view FolderReader::readBlock() {
    if (!file_) {
        return {};
    }
    try {
        block_ = file_->readSome(kBlockSize);
    } catch (const IoError& error) {
        unreadable(fileName_, error.reason());
    }
    return block_;
}

} // namespace zelk
