#include "install/ArchiveNameLocale.h"
#include "install/ArchiveReader.h"

#include <archive_entry.h>

namespace zelk {
namespace {

locale_t utf8Locale() {
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

} // namespace

ArchiveNameLocale::ArchiveNameLocale() {
    if (utf8Locale() != nullptr) {
        previous_ = ::uselocale(utf8Locale());
    }
}

ArchiveNameLocale::~ArchiveNameLocale() {
    if (previous_ != nullptr) {
        ::uselocale(previous_);
    }
}

// Under UTF-8, libarchive gives a name the archive marks as Unicode as UTF-8, and any other
// name as the bytes the archive holds.
std::string ArchiveReader::nameOf(archive_entry* entry) {
    const char* name = archive_entry_pathname(entry);
    return entryNameAsUtf8(name != nullptr ? name : "", storedCodePage());
}

} // namespace zelk
