#include "install/ArchiveNameLocale.h"
#include "install/ArchiveReader.h"
#include "platform/windows/WindowsCalls.h"

#include <archive_entry.h>
#include <clocale>
#include <locale.h>

namespace zelk {

ArchiveNameLocale::ArchiveNameLocale()
    : previousMode_(::_configthreadlocale(_ENABLE_PER_THREAD_LOCALE)) {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    previousLocale_ = current != nullptr ? current : "C";
    std::setlocale(LC_CTYPE, "C");
}

ArchiveNameLocale::~ArchiveNameLocale() {
    std::setlocale(LC_CTYPE, previousLocale_.c_str());
    ::_configthreadlocale(previousMode_);
}

// In the C locale libarchive holds a name the archive marks as Unicode (a zip's UTF-8 flag or
// Unicode path field, a pax header, every 7z name) as UTF-16, and any other name as the bytes
// the archive holds, which it widens one byte to one character. Only a name whose characters
// all lie below U+0100, some of them above U+007F, can be either. A second reader that reads
// every name as UTF-8 tells them apart: a Unicode name reads the same there, while stored bytes
// above 0x7F never do (UTF-8 joins them into fewer characters, or refuses them).
std::string ArchiveReader::nameOf(archive_entry* entry) {
    const wchar_t* wide = archive_entry_pathname_w(entry);
    if (wide == nullptr) {
        const char* stored = archive_entry_pathname(entry);
        return entryNameAsUtf8(stored != nullptr ? stored : "", storedCodePage());
    }
    const std::wstring_view name(wide);
    bool beyondAscii = false;
    bool beyondLatin1 = false;
    for (const wchar_t c : name) {
        beyondAscii = beyondAscii || c > 0x7F;
        beyondLatin1 = beyondLatin1 || c > 0xFF;
    }
    if (beyondAscii && !beyondLatin1 && utf8ReadingOfCurrentName() != name) {
        std::string stored;
        for (const wchar_t c : name) {
            stored += static_cast<char>(c);
        }
        return entryNameAsUtf8(stored, storedCodePage());
    }
    return windows::nameFromWide(name);
}

ArchiveReader::ArchiveReader(const ArchiveReader& first, Utf8Names)
    : ArchiveReader(first.shownName_) {
    if (archive_read_set_options(handle_.get(), "hdrcharset=UTF-8") < ARCHIVE_WARN) {
        fail("reading its names");
    }
    if (first.files_ != nullptr) {
        files_ = first.files_;
        path_ = first.path_;
        openFile();
    } else {
        bytes_ = first.bytes_;
        openBytes();
    }
}

std::optional<std::wstring> ArchiveReader::utf8ReadingOfCurrentName() {
    if (!utf8Reader_) {
        utf8Reader_.reset(new ArchiveReader(*this, Utf8Names{}));
    }
    ArchiveReader& other = *utf8Reader_;
    const ArchiveNameLocale names;
    archive_entry* entry = nullptr;
    while (other.entryIndex_ < entryIndex_) {
        const int result = archive_read_next_header(other.handle_.get(), &entry);
        if (result == ARCHIVE_EOF) {
            return std::nullopt;
        }
        if (result < ARCHIVE_WARN) {
            other.fail("reading the list of its files");
        }
        ++other.entryIndex_;
    }
    const wchar_t* wide = entry != nullptr ? archive_entry_pathname_w(entry) : nullptr;
    if (wide == nullptr) {
        return std::nullopt;
    }
    return std::wstring(wide);
}

} // namespace zelk
