#pragma once

#include "platform/FileSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelk {

// A source of add-ons the manager cannot read: not an archive, damaged, locked by a password,
// or a folder that cannot be listed. The text names it and says what is wrong, for the player.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class EntryKind { File, Folder, Link, Other };

struct ArchiveEntry {
    std::string name; // UTF-8, as the archive gives it
    EntryKind kind = EntryKind::File;
    std::uint64_t size = 0; // as the header says: for the listing, never for a limit
    bool encrypted = false;
};

// Where add-ons are installed from: an archive, or a folder a player unpacked. Both give their
// entries alike, an entry at a time, so that one plan, one set of checks and one unpacking
// serve both.
class AddonSource {
public:
    virtual ~AddonSource() = default;

    // The next entry, its data unread; nothing at the end.
    virtual std::optional<ArchiveEntry> next() = 0;
    // The next block of the current entry's data; empty at its end.
    virtual std::string_view readBlock() = 0;
    // What the entries take packed, to tell an archive bomb by how much more it unpacks to.
    virtual std::uint64_t packedSize() const = 0;
};

// The source at path: the folder's entries, named below the folder's own name as an archive of
// that folder would name them, or the archive's. shownName names it in messages.
std::unique_ptr<AddonSource> openAddonSource(FileSystem& files, const std::string& path,
                                             const std::string& shownName);

} // namespace zelk
