/*
 * Walks an archive through libarchive and hands out one entry at a time. The two public
 * constructors first run the private one, which makes the handle, then attach a file or a block of
 * memory to it and open it. After that a caller alternates: next() moves to an entry, and
 * readBlock(), called until it gives an empty block, unpacks that entry's data. Failures that
 * libarchive reports end in fail(), which picks the message and throws ArchiveError; the file
 * callbacks leave their own reason in fileError_ for it.
 */
#include "install/ArchiveReader.h"

#include "install/ArchiveNameLocale.h"
#include "platform/IoError.h"

#include <archive_entry.h>
#include <cerrno>

namespace zelk {
namespace {

constexpr std::size_t kOpenBlockSize = 65536;

EntryKind kindOf(archive_entry* entry) {
    // Links are looked for before the file type, because a hard link in a tar can carry the type
    // of a regular file and would otherwise pass as File.
    if (archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr) {
        return EntryKind::Link;
    }
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
        return EntryKind::File;
    case AE_IFDIR:
        return EntryKind::Folder;
    case AE_IFLNK:
        return EntryKind::Link;
    default:
        return EntryKind::Other;
    }
}

} // namespace

void ArchiveReader::ArchiveFree::operator()(archive* handle) const {
    archive_read_free(handle);
}

ArchiveReader::ArchiveReader(std::string shownName)
    : handle_(archive_read_new()), shownName_(std::move(shownName)) {
    if (!handle_) {
        throw ArchiveError("Out of memory while opening \"" + shownName_ + "\".");
    }
    // Formats and filters have to be registered before the archive is opened, since opening
    // already tries them on the first bytes.
    archive_read_support_format_all(handle_.get());
    archive_read_support_filter_all(handle_.get());
}

ArchiveReader::~ArchiveReader() = default;

ArchiveReader::ArchiveReader(FileSystem& files, const std::string& path, std::string shownName)
    : ArchiveReader(std::move(shownName)) {
    files_ = &files;
    path_ = path;
    openFile();
}

ArchiveReader::ArchiveReader(std::string_view bytes, std::string shownName)
    : ArchiveReader(std::move(shownName)) {
    // The copy lets the caller's bytes go once the constructor returns; bytes_ then views memory_,
    // which must not change while the handle is in use.
    memory_.assign(bytes);
    bytes_ = memory_;
    openBytes();
}

void ArchiveReader::openFile() {
    try {
        file_.emplace(files_->openRead(path_));
        size_ = file_->size();
    } catch (const IoError& error) {
        throw ArchiveError("\"" + shownName_ + "\" cannot be read: " + error.what() + ".");
    }
    archive* handle = handle_.get();
    archive_read_set_callback_data(handle, this);
    archive_read_set_read_callback(handle, readFromFile);
    archive_read_set_seek_callback(handle, seekInFile); // zip and 7z read their index first
    // Lives to the end of the function, so that the whole opening runs under this locale.
    const ArchiveNameLocale names;
    requireOpened(archive_read_open1(handle));
}

void ArchiveReader::openBytes() {
    size_ = bytes_.size();
    const ArchiveNameLocale names;
    requireOpened(archive_read_open_memory(handle_.get(), bytes_.data(), bytes_.size()));
}

// libarchive's callbacks are C: a failure of the file is kept for the message and told as one.
la_ssize_t ArchiveReader::readFromFile(archive* handle, void* self, const void** buffer) {
    auto& reader = *static_cast<ArchiveReader*>(self);
    try {
        // The block is held in a member because libarchive goes on reading the buffer after this
        // returns, until it asks for the next one. An empty block returns 0, which libarchive
        // takes as the end of the file.
        reader.fileBlock_ = reader.file_->readSome(kOpenBlockSize);
    } catch (const IoError& error) {
        reader.fileError_ = error.what();
        archive_set_error(handle, EIO, "%s", error.what());
        return ARCHIVE_FATAL;
    }
    *buffer = reader.fileBlock_.data();
    return static_cast<la_ssize_t>(reader.fileBlock_.size());
}

la_int64_t ArchiveReader::seekInFile(archive* handle, void* self, la_int64_t offset, int whence) {
    auto& reader = *static_cast<ArchiveReader*>(self);
    try {
        // libarchive passes SEEK_SET, SEEK_CUR or SEEK_END as whence and takes the returned number
        // as the new position from the start of the file.
        return reader.file_->seek(offset, whence);
    } catch (const IoError& error) {
        reader.fileError_ = error.what();
        archive_set_error(handle, EIO, "%s", error.what());
        return ARCHIVE_FATAL;
    }
}

void ArchiveReader::requireOpened(int result) {
    // Stricter than next(): even a warning refuses the archive here.
    if (result != ARCHIVE_OK) {
        fail("opening it");
    }
}

// The order of the tests matters: a failed file read comes first, as libarchive may report it as
// something else, and damage is what remains when no other cause fits. Only that last message uses
// what.
void ArchiveReader::fail(const char* what) {
    if (!fileError_.empty()) {
        throw ArchiveError("\"" + shownName_ + "\" cannot be read: " + fileError_ + ".");
    }
    const char* why = archive_error_string(handle_.get());
    // Entries locked by a password are refused by their flag before their data is read; an
    // archive whose list itself is locked (7z, rar) is known only by libarchive's message. Its
    // own question about encryption is not asked here: the fuzz target made it crash after a
    // failed open.
    if (why != nullptr && std::string_view(why).find("ncrypt") != std::string_view::npos) {
        throw ArchiveError("\"" + shownName_ + "\" is protected by a password. The manager " +
                           "cannot unpack it; unpack it with the program that made it.");
    }
    // libarchive says "not a format I know" with EILSEQ.
    const int error = archive_errno(handle_.get());
    // Format 0 means no format was recognised. EILSEQ with a known format is a broken archive
    // instead, so it passes the next test too and ends as damaged.
    if (archive_format(handle_.get()) == 0 && error == EILSEQ) {
        throw ArchiveError("\"" + shownName_ + "\" is not an archive the manager can read " +
                           "(zip, 7z, rar, tar).");
    }
    if (error > 0 && error != EILSEQ) { // the system's: a file not there
        throw ArchiveError("\"" + shownName_ +
                           "\" cannot be read: " + (why != nullptr ? why : "unknown error") + ".");
    }
    throw ArchiveError("\"" + shownName_ + "\" is damaged: " + what + " failed (" +
                       (why != nullptr ? why : "unknown error") + ").");
}

std::optional<ArchiveEntry> ArchiveReader::next() {
    const ArchiveNameLocale names;
    archive_entry* entry = nullptr;
    // Data of the previous entry that was not read is skipped by this call, so a caller may leave
    // an entry at any point.
    const int result = archive_read_next_header(handle_.get(), &entry);
    if (result == ARCHIVE_EOF) {
        return std::nullopt;
    }
    // Error codes fall with severity: ARCHIVE_WARN is -20, ARCHIVE_FAILED -25 and ARCHIVE_FATAL
    // -30. An entry read with a warning is therefore still returned.
    if (result < ARCHIVE_WARN) {
        fail("reading the list of its files");
    }
    // Counted before nameOf(), which on Windows moves a second reader forward to this same index.
    // The first entry has index 0.
    ++entryIndex_;
    ArchiveEntry read;
    read.name = nameOf(entry);
    read.kind = kindOf(entry);
    read.size = archive_entry_size_is_set(entry) != 0 && archive_entry_size(entry) > 0
                    ? static_cast<std::uint64_t>(archive_entry_size(entry))
                    : 0;
    read.encrypted = archive_entry_is_encrypted(entry) != 0;
    return read;
}

NameCodePage ArchiveReader::storedCodePage() const {
    // The mask drops the variant of a format: a ustar archive, 0x30001, becomes 0x30000, plain
    // tar, and so gets Windows1252.
    return (archive_format(handle_.get()) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_ZIP
               ? NameCodePage::Dos437
               : NameCodePage::Windows1252;
}

std::string_view ArchiveReader::readBlock() {
    const ArchiveNameLocale names;
    // One buffer serves every call, so a returned view holds only until the next call overwrites
    // it.
    if (!block_) {
        block_ = std::make_unique<char[]>(kOpenBlockSize);
    }
    // Reads holes of sparse files as zeros, as they are to be written.
    const la_ssize_t size = archive_read_data(handle_.get(), block_.get(), kOpenBlockSize);
    if (size < 0) {
        fail("unpacking a file");
    }
    return {block_.get(), static_cast<std::size_t>(size)};
}

} // namespace zelk
