#pragma once

#include "install/EntryNames.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct archive;

namespace zelk {

// An archive the manager cannot read: not an archive, damaged, or locked by a password. The
// text names the archive and says what is wrong, for the player.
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

// Reads an archive of any format libarchive knows (zip, 7z, rar, tar and its compressions),
// an entry at a time. Names come out as UTF-8 whatever the process's locale.
class ArchiveReader {
public:
    // shownName names the archive in messages.
    static ArchiveReader openFile(const std::string& path, std::string shownName);
    static ArchiveReader openMemory(std::string_view bytes, std::string shownName);
    ~ArchiveReader();
    ArchiveReader(ArchiveReader&&) noexcept;
    ArchiveReader& operator=(ArchiveReader&&) = delete;
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // The next entry, its data unread; nothing at the end of the archive.
    std::optional<ArchiveEntry> next();
    // The next block of the current entry's data; empty at its end.
    std::string_view readBlock();

private:
    explicit ArchiveReader(std::string shownName);
    void open(int result);
    [[noreturn]] void fail(const char* what);

    struct ArchiveFree {
        void operator()(archive* handle) const;
    };
    std::unique_ptr<archive, ArchiveFree> handle_;
    std::string shownName_;
    std::string memory_; // the bytes of openMemory, which the reader does not copy
    std::unique_ptr<char[]> block_;
};

} // namespace zelk
