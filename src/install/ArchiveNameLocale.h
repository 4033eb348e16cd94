#pragma once

#ifdef _WIN32
#include <string>
#else
#include <locale.h>
#endif

namespace zelk {

// libarchive turns names into the locale's character set, and reads the locale at each call.
// For as long as this lives, the calling thread (only it: the rest of the program keeps its
// own locale) has the locale under which every system gives the names nameOf expects: UTF-8
// on Linux, where names come out as UTF-8 or as the bytes the archive holds; the C locale on
// Windows, whose C runtime has no UTF-8 locale.
class ArchiveNameLocale {
public:
    ArchiveNameLocale();
    ~ArchiveNameLocale();
    ArchiveNameLocale(const ArchiveNameLocale&) = delete;
    ArchiveNameLocale& operator=(const ArchiveNameLocale&) = delete;

private:
#ifdef _WIN32
    int previousMode_ = 0;
    std::string previousLocale_;
#else
    locale_t previous_ = nullptr;
#endif
};

} // namespace zelk
