/*
 * Unpacks an archive with libarchive, which detects the format and compression, and writes the
 * entries with plain POSIX calls, leaving all syncing to one call at the end.
 */
#include "InstallFloor.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zelk::bench {

void installFloor(const std::string& archivePath, const std::string& into) {
    archive* reader = archive_read_new();
    archive_read_support_format_all(reader);
    archive_read_support_filter_all(reader);
    if (archive_read_open_filename(reader, archivePath.c_str(), 65536) != ARCHIVE_OK) {
        throw std::runtime_error("cannot open " + archivePath);
    }
    static std::vector<char> block(65536);
    archive_entry* entry = nullptr;
    while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
        const std::string path = into + "/" + archive_entry_pathname(entry);
        // The search starts behind the slash after into, which must therefore exist already. With
        // into "/t", the entry "pack/Car0/skin.bmp" makes /t/pack, then /t/pack/Car0.
        for (std::size_t slash = path.find('/', into.size() + 1); slash != std::string::npos;
             slash = path.find('/', slash + 1)) {
            ::mkdir(path.substr(0, slash).c_str(), 0777); // EEXIST for all but the first
        }
        // An entry for a folder ends in a slash, so this open fails and the data loop is passed
        // over; the loop above has already made the folder.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        for (la_ssize_t got = 1; fd >= 0 && got > 0;) {
            got = archive_read_data(reader, block.data(), block.size());
            if (got > 0 && ::write(fd, block.data(), static_cast<std::size_t>(got)) != got) {
                throw std::runtime_error("cannot write " + path);
            }
        }
        ::close(fd);
    }
    archive_read_free(reader);
    ::sync();
}

} // namespace zelk::bench
