#pragma once

#include "install/AddonSource.h"
#include "install/EntryNames.h"
#include "platform/FileSystem.h"

#include <archive.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// Reads an archive of any format libarchive knows (zip, 7z, rar, tar and its compressions),
// an entry at a time. Names come out as UTF-8 whatever the process's locale. shownName names
// the archive in messages.
class ArchiveReader final : public AddonSource {
public:
    // The archive file, read through files like every other file.
    ArchiveReader(FileSystem& files, const std::string& path, std::string shownName);
    // An archive held in memory.
    ArchiveReader(std::string_view bytes, std::string shownName);
    ~ArchiveReader() override;
    // libarchive keeps a pointer to the reader for its callbacks: it stays where it is made.
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    std::optional<ArchiveEntry> next() override;
    std::string_view readBlock() override;
    // The archive's own size in bytes.
    std::uint64_t packedSize() const override { return size_; }

private:
    explicit ArchiveReader(std::string shownName);
    void openFile();
    void openBytes();
    // The entry's name as UTF-8, as the rest of the program takes names. Each system has its
    // own, so that one archive gives the same names on each (docs/design.md, "Names in
    // archives").
    std::string nameOf(archive_entry* entry);
    // The code page of names the archive stores without saying theirs.
    NameCodePage storedCodePage() const;
#ifdef _WIN32
    // A second reader of the same archive that reads every name as UTF-8.
    struct Utf8Names {};
    ArchiveReader(const ArchiveReader& first, Utf8Names);
    // The current entry's name as the second reader reads it; nothing where it has none.
    std::optional<std::wstring> utf8ReadingOfCurrentName();
#endif
    // Refuses the archive when libarchive could not take its first look at it.
    void requireOpened(int result);
    [[noreturn]] void fail(const char* what);
    static la_ssize_t readFromFile(archive* handle, void* self, const void** buffer);
    static la_int64_t seekInFile(archive* handle, void* self, la_int64_t offset, int whence);

    struct ArchiveFree {
        void operator()(archive* handle) const;
    };
    std::unique_ptr<archive, ArchiveFree> handle_;
    std::string shownName_;
    std::optional<InputFile> file_;
    std::string fileBlock_; // what libarchive was last given of the file
    std::string fileError_; // why reading the file failed, for the message
    FileSystem* files_ = nullptr;
    std::string path_;
    std::string memory_;     // the bytes of an archive in memory, which libarchive does not copy
    std::string_view bytes_; // the archive in memory: memory_, or the first reader's
    long entryIndex_ = -1;
#ifdef _WIN32
    std::unique_ptr<ArchiveReader> utf8Reader_;
#endif
    std::unique_ptr<char[]> block_;
    std::uint64_t size_ = 0;
};

} // namespace zelk
