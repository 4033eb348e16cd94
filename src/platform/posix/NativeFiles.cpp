#include "platform/NativeFiles.h"

#include "platform/ByteFiles.h"
#include "platform/IoError.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#ifdef __linux__
#include <sys/vfs.h>
#endif
#include <sys/xattr.h>
#include <unistd.h>

namespace zelk::native {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

int fd(Handle handle) {
    return static_cast<int>(handle);
}

[[noreturn]] void fail(const std::string& path) {
    throw IoError::fromErrno(errno, path);
}

// What path names itself, a link not followed; nothing when it names nothing.
std::optional<struct stat> entryStatus(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return info;
}

Kind kindOfMode(mode_t mode) {
    return S_ISREG(mode) ? Kind::File : S_ISDIR(mode) ? Kind::Folder : Kind::Other;
}

// Disks that keep no owners or modes (FAT, exFAT, NTFS without a user mapping) refuse or
// ignore these requests; their files have nothing to keep.
bool keepsNoOwnersOrModes(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

// A new file or folder belongs to whoever owns the folder it is made in: an install or a save
// run with sudo must not leave the player add-ons or game files they cannot move or rewrite.
// Where the process may not give a file away, or the disk keeps no owners, it stays as made.
void takeOwnerOfFolder(int opened, const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    struct stat parent {};
    struct stat made {};
    if (::stat(folder.c_str(), &parent) != 0 || ::fstat(opened, &made) != 0) {
        return;
    }
    if (made.st_uid != parent.st_uid || made.st_gid != parent.st_gid) {
        const uid_t owner = ::geteuid() == 0 ? parent.st_uid : static_cast<uid_t>(-1);
        static_cast<void>(::fchown(opened, owner, parent.st_gid));
    }
}

// Makes the file's data durable and closes it; the error of the sync, else 0.
int syncedAndClosed(int opened) {
    const int error = ::fsync(opened) == 0 ? 0 : errno;
    ::close(opened);
    return error;
}

} // namespace

bool isSeparator(char c) {
    return c == '/';
}

void closeQuietly(Handle handle) noexcept {
    if (handle != kNoHandle) {
        ::close(fd(handle));
    }
}

void close(Handle handle, const std::string& path) {
    if (::close(fd(handle)) != 0) {
        fail(path);
    }
}

std::size_t read(Handle handle, char* into, std::size_t count, const std::string& path) {
    ssize_t got = 0;
    do {
        got = ::read(fd(handle), into, count);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        fail(path);
    }
    return static_cast<std::size_t>(got);
}

std::size_t write(Handle handle, const char* from, std::size_t count, const std::string& path) {
    for (;;) {
        const ssize_t done = ::write(fd(handle), from, count);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            throw IoError::fromErrno(done < 0 ? errno : ENOSPC, path);
        }
        return static_cast<std::size_t>(done);
    }
}

std::int64_t seek(Handle handle, std::int64_t offset, int whence, const std::string& path) {
    const off_t at = ::lseek(fd(handle), static_cast<off_t>(offset), whence);
    if (at < 0) {
        fail(path);
    }
    return at;
}

std::uint64_t size(Handle handle, const std::string& path) {
    struct stat status {};
    if (::fstat(fd(handle), &status) != 0) {
        fail(path);
    }
    return static_cast<std::uint64_t>(status.st_size);
}

void sync(Handle handle, const std::string& path) {
    if (::fsync(fd(handle)) != 0) {
        fail(path);
    }
}

void setModified(const std::string& path, std::int64_t modified) {
    constexpr std::int64_t kBillion = 1'000'000'000;
    // Times before 1970 count their nanoseconds up from the second below.
    const std::int64_t seconds = modified / kBillion - (modified % kBillion < 0 ? 1 : 0);
    // The access time is given too: the exFAT driver drops a change that leaves it as it is.
    const timespec times[2] = {
        {0, UTIME_NOW},
        {static_cast<time_t>(seconds), static_cast<long>(modified - seconds * kBillion)}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        fail(path);
    }
}

Handle openForReading(const std::string& path) {
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened < 0) {
        fail(path);
    }
    return opened;
}

std::optional<Handle> openRegularFile(const std::string& path, bool followLink) {
    // Not waiting: opening a pipe for reading would wait for a writer that never comes. A
    // regular file ignores the flag, so it stays: clearing it would cost two calls a file.
    const int opened =
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW));
    if (opened < 0) {
        if (errno == ENOENT || errno == ENOTDIR || (!followLink && errno == ELOOP)) {
            return std::nullopt;
        }
        fail(path);
    }
    struct stat info {};
    if (::fstat(opened, &info) != 0) {
        const int error = errno;
        ::close(opened);
        throw IoError::fromErrno(error, path);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(opened);
        return std::nullopt;
    }
    return opened;
}

Handle createExclusive(const std::string& path) {
    const int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created < 0) {
        fail(path);
    }
    takeOwnerOfFolder(created, path);
    return created;
}

Kind kindOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? kindOfMode(info.st_mode) : Kind::Missing;
}

Kind entryKindOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return Kind::Missing;
    }
    return S_ISLNK(info.st_mode) ? Kind::Link : kindOfMode(info.st_mode);
}

std::optional<FoundName> findName(const std::string& dir, std::string_view name) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += name;
    const Kind kind = kindOf(path);
    if (kind == Kind::Missing) {
        return std::nullopt;
    }
    return FoundName{std::string(name), kind};
}

std::optional<Identity> identityOf(const std::string& path) {
    const std::optional<struct stat> info = entryStatus(path);
    if (!info) {
        return std::nullopt;
    }
    return Identity{static_cast<std::uint64_t>(info->st_dev),
                    static_cast<std::uint64_t>(info->st_ino)};
}

std::optional<std::uint64_t> nameCountOf(const std::string& path) {
    const std::optional<struct stat> info = entryStatus(path);
    if (!info) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info->st_nlink);
}

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    constexpr std::int64_t kNanoseconds = 1'000'000'000;
    return FileStamp{static_cast<std::uint64_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNanoseconds +
                         info.st_mtim.tv_nsec};
}

// No write bit for the owner, or, on NTFS through ntfs-3g, which shows no such thing in the
// mode bits, the Windows read-only attribute a player sets in Explorer.
bool isReadOnly(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    if ((info.st_mode & S_IWUSR) == 0) {
        return true;
    }
    constexpr unsigned char kWindowsReadOnly = 0x01;
    unsigned char attributes[4] = {}; // big-endian
    return ::getxattr(path.c_str(), "system.ntfs_attrib_be", attributes, sizeof attributes) ==
               sizeof attributes &&
           (attributes[3] & kWindowsReadOnly) != 0;
}

std::vector<DirEntry> list(const std::string& dir) {
    DirHandle handle(opendir(dir.c_str()));
    if (!handle) {
        fail(dir);
    }
    std::vector<DirEntry> entries;
    while (const dirent* entry = readdir(handle.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        // The listing usually tells the kind; only links and file systems that do not are asked.
        const std::string path = dir + "/" + std::string(name);
        const bool link = entry->d_type == DT_LNK ||
                          (entry->d_type == DT_UNKNOWN && entryKindOf(path) == Kind::Link);
        const bool directory = entry->d_type == DT_DIR || ((entry->d_type == DT_UNKNOWN || link) &&
                                                           kindOf(path) == Kind::Folder);
        entries.push_back({std::string(name), directory, link});
    }
    return entries;
}

std::vector<std::string> namesQuietly(const std::string& dir) {
    std::vector<std::string> names;
    DirHandle handle(opendir(dir.c_str()));
    if (!handle) {
        return names;
    }
    while (const dirent* entry = readdir(handle.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    return names;
}

std::string currentFolder() {
    std::string buffer(4096, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            fail(".");
        }
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

void makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) != 0) {
        fail(path);
    }
    const FileHandle made(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (made.get() >= 0) {
        takeOwnerOfFolder(static_cast<int>(made.get()), path);
    }
}

bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // The disk says it has no such rename with EINVAL (FUSE, ntfs-3g), ENOSYS or EOPNOTSUPP.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        fail(from);
    }
    return false;
}

// A plain rename fails onto a file or onto a folder with anything in it, so at worst it takes
// the place of an empty folder, which loses nothing. A plain rename of a file would replace a
// file, so files are refused.
void moveFolderPlain(const std::string& from, const std::string& to) {
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0) {
        fail(from);
    }
    if (!S_ISDIR(info.st_mode)) {
        throw IoError::fromErrno(ENOTDIR, from);
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        fail(from);
    }
}

void renameReplacing(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        fail(to);
    }
}

// A rewritten game file stays the player's: the same owner where the process may give it
// (a save run with sudo must not take the careers away from the player), the same permission
// bits.
void keepAccess(const std::string& copy, const std::string& original) {
    struct stat old {};
    struct stat now {};
    if (::stat(original.c_str(), &old) != 0) {
        fail(original);
    }
    if (::stat(copy.c_str(), &now) != 0) {
        fail(copy);
    }
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::chown(copy.c_str(), old.st_uid, old.st_gid) != 0 && !keepsNoOwnersOrModes(errno)) {
        fail(copy);
    }
    if ((now.st_mode & 0777) != (old.st_mode & 0777) &&
        ::chmod(copy.c_str(), old.st_mode & 0777) != 0 && !keepsNoOwnersOrModes(errno)) {
        fail(copy);
    }
}

void link(const std::string& existing, const std::string& newName) {
    if (::link(existing.c_str(), newName.c_str()) != 0) {
        fail(newName);
    }
}

void removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        fail(path);
    }
}

void removeFolder(const std::string& path) {
    if (::rmdir(path.c_str()) != 0) {
        fail(path);
    }
}

void removeLink(const std::string& path, bool /*toFolder*/) {
    removeFile(path);
}

// File systems that cannot sync a folder say so with EINVAL; their renames are as durable as
// they get.
void syncFolder(const std::string& dir) {
    const int opened = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        fail(dir);
    }
    if (const int error = syncedAndClosed(opened); error != 0 && error != EINVAL) {
        throw IoError::fromErrno(error, dir);
    }
}

void syncFile(const std::string& path) {
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened < 0) {
        fail(path);
    }
    if (const int error = syncedAndClosed(opened); error != 0) {
        throw IoError::fromErrno(error, path);
    }
}

bool syncDiskOf(const std::string& folder) {
    const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        fail(folder);
    }
#ifdef __linux__
    // A disk served by a program (ntfs-3g) keeps what it wrote where syncfs() does not reach:
    // in the page cache of its image or device. sync() reaches it, as it does for sync(1).
    constexpr long kFuseMagic = 0x65735546;
    struct statfs disk {};
    const bool served = ::fstatfs(opened, &disk) == 0 && disk.f_type == kFuseMagic;
    const int result = served ? (::sync(), 0) : ::syncfs(opened);
#else
    ::sync();
    const int result = 0;
#endif
    const int error = errno;
    ::close(opened);
    if (result != 0) {
        throw IoError::fromErrno(error, folder);
    }
    return true;
}

} // namespace zelk::native
