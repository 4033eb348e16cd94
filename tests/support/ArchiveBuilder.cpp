/*
 * Builds test archives with libarchive, or lays the same items out as a plain folder. writeArchive
 * picks the format, settles how names are encoded, sets a password if there is one, opens the file
 * and then writes a header, and for files the data, for each item. Format and options have to be
 * set before the file is opened. Names are the part that differs by system: Windows hands them
 * over as UTF-16, other systems rely on the locale of the thread. Failures are thrown as
 * std::runtime_error.
 */
#include "support/ArchiveBuilder.h"

#include "platform/WideNames.h"
#include "support/TempDir.h"

#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <filesystem>
#include <locale.h>
#include <memory>
#include <optional>
#include <stdexcept>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zelk::fixtures {
namespace {

// Frees the writer also when an exception leaves writeArchive halfway.
struct WriterFree {
    void operator()(archive* handle) const { archive_write_free(handle); }
};
struct EntryFree {
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

// libarchive's results fall with severity: ARCHIVE_OK is 0, ARCHIVE_WARN -20, ARCHIVE_FAILED -25
// and ARCHIVE_FATAL -30. Warnings therefore pass, and the last two throw with the text the handle
// holds, or "?" if it holds none.
void check(archive* handle, int result, const char* what) {
    if (result < ARCHIVE_WARN) {
        const char* why = archive_error_string(handle);
        throw std::runtime_error(std::string(what) + ": " + (why != nullptr ? why : "?"));
    }
}

#ifdef _WIN32
// Windows' C runtime has no UTF-8 locale: names to write as UTF-8 go in as UTF-16, with the
// writer told to store UTF-8 (a zip marks them so); names as their bytes go in as they are, in
// the C locale programs start in.
void prepareNames(archive* writer, bool rawNames) {
    if (!rawNames) {
        archive_write_set_options(writer, "hdrcharset=UTF-8"); // formats without it store UTF-16
    }
}

void setName(archive_entry* entry, const std::string& name, bool rawNames) {
    if (rawNames) {
        archive_entry_copy_pathname(entry, name.c_str());
        return;
    }
    const std::optional<std::u16string> utf16 = utf16FromName(name);
    if (!utf16) {
        throw std::runtime_error("not UTF-8: " + name);
    }
    // wchar_t has 16 bits on Windows, so each UTF-16 unit is copied as it is and surrogate pairs
    // stay whole.
    archive_entry_copy_pathname_w(entry, std::wstring(utf16->begin(), utf16->end()).c_str());
}
#else
// The writer takes names in the locale's character set: UTF-8 for names as UTF-8, the C
// locale for names as their bytes.
class ThreadLocale {
public:
    // uselocale changes the calling thread alone and gives back the locale to restore. The members
    // are initialised in the order they are declared, so locale_ has to stay before previous_,
    // whose initialiser uses it.
    explicit ThreadLocale(const char* name)
        : locale_(::newlocale(LC_CTYPE_MASK, name, nullptr)), previous_(::uselocale(locale_)) {}
    // The old locale comes back first, because a locale must not be freed while a thread still
    // uses it.
    ~ThreadLocale() {
        ::uselocale(previous_);
        ::freelocale(locale_);
    }
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
    locale_t locale_;
    locale_t previous_;
};

void prepareNames(archive*, bool) {}

void setName(archive_entry* entry, const std::string& name, bool) {
    archive_entry_copy_pathname(entry, name.c_str());
}
#endif

// TarGz is a tar format with a gzip filter over the whole stream; Ustar is left uncompressed.
void setFormat(archive* writer, ArchiveFormat format) {
    switch (format) {
    case ArchiveFormat::Zip:
        check(writer, archive_write_set_format_zip(writer), "zip");
        break;
    case ArchiveFormat::SevenZip:
        check(writer, archive_write_set_format_7zip(writer), "7z");
        break;
    case ArchiveFormat::TarGz:
        check(writer, archive_write_set_format_pax_restricted(writer), "tar");
        check(writer, archive_write_add_filter_gzip(writer), "gzip");
        break;
    case ArchiveFormat::Ustar:
        check(writer, archive_write_set_format_ustar(writer), "ustar");
        break;
    }
}

} // namespace

void writeArchive(const std::string& path, ArchiveFormat format,
                  const std::vector<ArchiveItem>& items, const ArchiveOptions& options) {
#ifndef _WIN32
    // Declared before the writer so that it outlives it: names are converted while headers are
    // written, and the locale has to hold until the writer is freed.
    const ThreadLocale locale(options.rawNames ? "C" : "C.UTF-8");
#endif
    const std::unique_ptr<archive, WriterFree> writer(archive_write_new());
    setFormat(writer.get(), format);
    prepareNames(writer.get(), options.rawNames);
    if (!options.password.empty()) {
        check(writer.get(), archive_write_set_options(writer.get(), "zip:encryption=zipcrypt"),
              "encryption");
        check(writer.get(), archive_write_set_passphrase(writer.get(), options.password.c_str()),
              "password");
    }
    check(writer.get(), archive_write_open_filename(writer.get(), path.c_str()), path.c_str());
    for (const ArchiveItem& item : items) {
        // A new entry for each item, so that no link target or size carries over from the one
        // before.
        const std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
        setName(entry.get(), item.name, options.rawNames);
        archive_entry_set_perm(entry.get(), 0644);
        // A fixed time keeps the current clock out of the archive.
        archive_entry_set_mtime(entry.get(), 1700000000, 0);
        switch (item.kind) {
        case ItemKind::File:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            // The size belongs to the header, so it has to be known before the data is written.
            archive_entry_set_size(entry.get(), static_cast<la_int64_t>(item.content.size()));
            break;
        case ItemKind::Folder:
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            archive_entry_set_perm(entry.get(), 0755);
            break;
        case ItemKind::Symlink:
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_copy_symlink(entry.get(), item.content.c_str());
            break;
        case ItemKind::Hardlink:
            // A hard link is a regular entry with a target: content names the other entry, and no
            // data follows.
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_copy_hardlink(entry.get(), item.content.c_str());
            break;
        case ItemKind::Fifo:
            archive_entry_set_filetype(entry.get(), AE_IFIFO);
            break;
        }
        check(writer.get(), archive_write_header(writer.get(), entry.get()), item.name.c_str());
        if (item.kind == ItemKind::File && !item.content.empty()) {
            // Gives the number of bytes written, or a negative error code. A count becomes
            // ARCHIVE_OK, so that just error codes are narrowed to int.
            const la_ssize_t written =
                archive_write_data(writer.get(), item.content.data(), item.content.size());
            check(writer.get(), written < 0 ? static_cast<int>(written) : ARCHIVE_OK, "data");
        }
    }
    // Closing writes what ends the archive, such as the central directory of a zip. It is done
    // here because a failure in the deleter would go unnoticed.
    check(writer.get(), archive_write_close(writer.get()), "close");
}

// Items are made in the order given, so a hard link has to come after the file it names. The
// targets differ: that of a hard link is taken below path, while that of a symlink is stored as
// written and so counts from the link's own folder.
void writeFolder(const std::string& path, const std::vector<ArchiveItem>& items) {
    makeDirectories(path);
    for (const ArchiveItem& item : items) {
        const std::string at = path + "/" + item.name;
        switch (item.kind) {
        case ItemKind::File:
            writeFile(at, item.content);
            break;
        case ItemKind::Folder:
            makeDirectories(at);
            break;
        case ItemKind::Hardlink:
            std::filesystem::create_hard_link(path + "/" + item.content, at);
            break;
#ifndef _WIN32
        case ItemKind::Symlink:
            std::filesystem::create_symlink(item.content, at);
            break;
        case ItemKind::Fifo:
            if (::mkfifo(at.c_str(), 0644) != 0) {
                throw std::runtime_error("cannot make the pipe " + at);
            }
            break;
#else
        case ItemKind::Symlink:
        case ItemKind::Fifo:
            throw std::runtime_error("no links or pipes in test folders on Windows: " + at);
#endif
        }
    }
}

} // namespace zelk::fixtures
