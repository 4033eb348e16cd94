#pragma once

#include <string>
#include <vector>

namespace zelk::fixtures {

enum class ArchiveFormat { Zip, SevenZip, TarGz, Ustar };

enum class ItemKind { File, Folder, Symlink, Hardlink, Fifo };

struct ArchiveItem {
    std::string name;
    std::string content{}; // a file's bytes; the target of a link
    ItemKind kind = ItemKind::File;
};

struct ArchiveOptions {
    // Names go in as their bytes, unmarked, as old Windows tools wrote them; else as UTF-8.
    bool rawNames = false;
    // A zip whose entries are locked with this password.
    std::string password{};
};

// Writes an archive with libarchive's own writer, so that every test archive is one a real
// tool could have made.
void writeArchive(const std::string& path, ArchiveFormat format,
                  const std::vector<ArchiveItem>& items, const ArchiveOptions& options = {});

// Writes the items as the folder an archive of them unpacks to, below path: what a player who
// unpacked it by hand has. Links and pipes only where the system makes them (not Windows).
void writeFolder(const std::string& path, const std::vector<ArchiveItem>& items);

} // namespace zelk::fixtures
