#include "platform/FileSystem.h"

#include "platform/IoError.h"
#include "platform/StagedFile.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace zelk {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Puts items in the game's listing order by their names.
template <typename Item, typename Name> void sortAsListed(std::vector<Item>& items, Name name) {
    std::vector<std::pair<std::string, std::size_t>> keys; // upper-cased name, position
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        keys.emplace_back(toAsciiUpper(name(items[i])), i);
    }
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (const int order = a.first.compare(b.first); order != 0) {
            return order < 0;
        }
        return name(items[a.second]) < name(items[b.second]);
    });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const auto& key : keys) {
        sorted.push_back(std::move(items[key.second]));
    }
    items = std::move(sorted);
}

std::vector<std::string> entryNames(const std::string& dir) {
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
    sortAsListed(names, [](const std::string& name) -> const std::string& { return name; });
    return names;
}

bool statPath(const std::string& path, struct stat& info) {
    return ::stat(path.c_str(), &info) == 0;
}

// Throws EEXIST when the folder of path holds an entry of its name in any letter case.
void refuseTakenName(const std::string& path) {
    const std::string name = nameOf(path);
    const std::string dir = parentOf(path);
    for (const std::string& entry : entryNames(dir)) {
        if (equalsIgnoringAsciiCase(entry, name)) {
            throw IoError::fromErrno(EEXIST, path);
        }
    }
}

// Read-only for its owner: no write bit, or, on NTFS through ntfs-3g, which shows no such
// thing in the mode bits, the Windows read-only attribute a player sets in Explorer.
bool readOnly(const std::string& path, const struct stat& info) {
    if ((info.st_mode & S_IWUSR) == 0) {
        return true;
    }
    constexpr unsigned char kWindowsReadOnly = 0x01;
    unsigned char attributes[4] = {}; // big-endian
    return ::getxattr(path.c_str(), "system.ntfs_attrib_be", attributes, sizeof attributes) ==
               sizeof attributes &&
           (attributes[3] & kWindowsReadOnly) != 0;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Disks that keep no owners or modes (FAT, exFAT, NTFS without a user mapping) refuse or
// ignore these requests; their files have nothing to keep.
bool keepsNoOwnersOrModes(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

// A rewritten game file stays the player's: the same owner where the process may give it
// (a save run with sudo must not take the careers away from the player), the same permission
// bits.
void keepOwnerAndMode(const std::string& path, const struct stat& old) {
    struct stat now {};
    if (!statPath(path, now)) {
        throw IoError::fromErrno(errno, path);
    }
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::chown(path.c_str(), old.st_uid, old.st_gid) != 0 && !keepsNoOwnersOrModes(errno)) {
        throw IoError::fromErrno(errno, path);
    }
    if (::chmod(path.c_str(), old.st_mode & 0777) != 0 && !keepsNoOwnersOrModes(errno)) {
        throw IoError::fromErrno(errno, path);
    }
}

// The move of a folder on disks without a no-replace rename (ntfs-3g, exFAT, many SMB servers):
// a plain rename, which fails onto a file or onto a folder with anything in it, so at worst it
// takes the place of an empty folder, which loses nothing; and it is one step, so a crash
// leaves the folder whole in one of its places. A plain rename of a file would replace a file,
// so files are refused there.
void moveFolderWithoutRenameFlags(const std::string& from, const std::string& to) {
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0) {
        throw IoError::fromErrno(errno, from);
    }
    if (!S_ISDIR(info.st_mode)) {
        throw IoError::fromErrno(ENOTDIR, from);
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        throw IoError::fromErrno(errno, from);
    }
}

} // namespace

std::string FileSystem::join(std::string_view dir, std::string_view name) {
    std::string path(dir);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

std::string FileSystem::lookup(const std::string& dir, std::string_view name) const {
    const std::string exact = join(dir, name);
    if (struct stat info{}; statPath(exact, info)) {
        return exact;
    }
    for (const std::string& entry : entryNames(dir)) {
        if (equalsIgnoringAsciiCase(entry, name)) {
            return join(dir, entry);
        }
    }
    return exact;
}

std::string FileSystem::locate(const std::string& root,
                               std::initializer_list<std::string_view> names) const {
    std::string path = root;
    for (std::string_view name : names) {
        path = lookup(path, name);
    }
    return path;
}

std::string FileSystem::findFile(const std::string& dir, std::string_view name) const {
    std::string path = join(dir, name);
    struct stat info {};
    if (!statPath(path, info)) {
        path = lookup(dir, name);
        if (!statPath(path, info)) {
            return {};
        }
    }
    return S_ISREG(info.st_mode) ? path : std::string();
}

bool FileSystem::exists(const std::string& path) const {
    struct stat info {};
    return statPath(path, info);
}

bool FileSystem::isDirectory(const std::string& path) const {
    struct stat info {};
    return statPath(path, info) && S_ISDIR(info.st_mode);
}

bool FileSystem::isFile(const std::string& path) const {
    struct stat info {};
    return statPath(path, info) && S_ISREG(info.st_mode);
}

std::string FileSystem::currentDirectory() const {
    std::string buffer(4096, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            throw IoError::fromErrno(errno, ".");
        }
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

std::vector<DirEntry> FileSystem::list(const std::string& dir) {
    faults_.check(FileOperation::List, dir);
    DirHandle handle(opendir(dir.c_str()));
    if (!handle) {
        throw IoError::fromErrno(errno, dir);
    }
    std::vector<DirEntry> entries;
    while (const dirent* entry = readdir(handle.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        // The listing usually tells the kind; only links and file systems that do not are asked.
        const bool directory =
            entry->d_type == DT_DIR || ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
                                        isDirectory(join(dir, name)));
        entries.push_back({std::string(name), directory});
    }
    sortAsListed(entries, [](const DirEntry& entry) -> const std::string& { return entry.name; });
    return entries;
}

void FileSystem::createDirectory(const std::string& path) {
    faults_.check(FileOperation::MakeFolder, path);
    if (::mkdir(path.c_str(), 0777) != 0) {
        throw IoError::fromErrno(errno, path);
    }
}

void FileSystem::renameNoReplace(const std::string& from, const std::string& to) {
    if (!faults_.renameFlagsMissing() &&
        ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return;
    }
    // The disk says it has no such rename with EINVAL (FUSE, ntfs-3g), ENOSYS or EOPNOTSUPP.
    const int error = faults_.renameFlagsMissing() ? EINVAL : errno;
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) {
        throw IoError::fromErrno(error, from);
    }
    moveFolderWithoutRenameFlags(from, to);
}

std::unordered_multiset<std::string> FileSystem::upperCaseNames(const std::string& dir) const {
    std::unordered_multiset<std::string> names;
    for (const std::string& name : entryNames(dir)) {
        names.insert(toAsciiUpper(name));
    }
    return names;
}

FolderPairMover::FolderPairMover(FileSystem& files, std::string first, std::string second)
    : files_(files), first_{first, files.upperCaseNames(first)}, second_{second,
                                                                         files.upperCaseNames(
                                                                             second)} {}

void FolderPairMover::move(const std::string& name, bool toSecond) {
    Folder& source = toSecond ? first_ : second_;
    Folder& target = toSecond ? second_ : first_;
    const std::string from = FileSystem::join(source.path, name);
    const std::string to = FileSystem::join(target.path, name);
    files_.faults_.check(FileOperation::Move, from);
    const std::string upper = toAsciiUpper(name);
    if (target.upperNames.contains(upper)) {
        throw IoError::fromErrno(EEXIST, to);
    }
    files_.renameNoReplace(from, to);
    if (const auto it = source.upperNames.find(upper); it != source.upperNames.end()) {
        source.upperNames.erase(it);
    }
    target.upperNames.insert(upper);
}

void FileSystem::copy(const std::string& from, const std::string& to) {
    InputFile input = openRead(from);
    faults_.check(FileOperation::Create, to);
    refuseTakenName(to);
    StagedFile copy(*this, to + ".new", to);
    for (std::string block = input.readSome(kFileBlockSize); !block.empty();
         block = input.readSome(kFileBlockSize)) {
        copy.output().write(block);
    }
    copy.commit();
}

void FileSystem::link(const std::string& existing, const std::string& newName) {
    faults_.check(FileOperation::Link, newName);
    refuseTakenName(newName);
    if (faults_.hardLinksMissing()) {
        throw IoError::fromErrno(EPERM, newName);
    }
    if (::link(existing.c_str(), newName.c_str()) != 0) {
        throw IoError::fromErrno(errno, newName);
    }
    syncFolder(parentOf(newName));
}

void FileSystem::remove(const std::string& path) {
    faults_.check(FileOperation::Remove, path);
    if (::unlink(path.c_str()) != 0) {
        throw IoError::fromErrno(errno, path);
    }
}

void FileSystem::removeFolder(const std::string& path) {
    faults_.check(FileOperation::Remove, path);
    if (::rmdir(path.c_str()) != 0) {
        throw IoError::fromErrno(errno, path);
    }
}

void FileSystem::replace(const std::string& temporary, const std::string& target) {
    faults_.check(FileOperation::Rename, target);
    const std::string dir = parentOf(target);
    const std::string name = nameOf(target);
    const std::string existing = lookup(dir, name);
    if (struct stat old{}; statPath(existing, old)) {
        if (readOnly(existing, old)) {
            throw IoError::readOnly(target);
        }
        keepOwnerAndMode(temporary, old);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        throw IoError::fromErrno(errno, target);
    }
    syncFolder(dir);
    removeOtherSpellings(target);
}

// Makes the entries of dir durable. File systems that cannot sync a folder say so with
// EINVAL; their renames are as durable as they get.
void FileSystem::syncFolder(const std::string& dir) {
    faults_.check(FileOperation::SyncFolder, dir);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw IoError::fromErrno(errno, dir);
    }
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL) {
        throw IoError::fromErrno(error, dir);
    }
}

void FileSystem::removeOtherSpellings(const std::string& path) {
    struct stat kept {};
    if (!statPath(path, kept)) {
        throw IoError::fromErrno(errno, path);
    }
    const std::string dir = parentOf(path);
    const std::string name = nameOf(path);
    for (const std::string& entry : entryNames(dir)) {
        if (entry == name || !equalsIgnoringAsciiCase(entry, name)) {
            continue;
        }
        // On a disk that ignores letter case (NTFS, exFAT, lowntfs-3g's ignore_case, which
        // lists every name in lower case) another spelling is the very file just written.
        const std::string other = join(dir, entry);
        if (struct stat info{}; ::lstat(other.c_str(), &info) == 0 && !sameFile(info, kept)) {
            remove(other);
        }
    }
}

bool FileSystem::isReadOnly(const std::string& path) const {
    struct stat info {};
    return statPath(path, info) && readOnly(path, info);
}

InputFile FileSystem::openRead(const std::string& path) {
    faults_.check(FileOperation::Open, path);
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        throw IoError::fromErrno(errno, path);
    }
    return InputFile(std::move(fd), path, faults_);
}

std::optional<InputFile> FileSystem::openFile(const std::string& dir, std::string_view name) {
    std::string path = join(dir, name);
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 && errno == ENOENT) {
        path = lookup(dir, name);
        fd = FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    }
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        throw IoError::fromErrno(errno, path);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        throw IoError::fromErrno(errno, path);
    }
    if (!S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    faults_.check(FileOperation::Open, path);
    return InputFile(std::move(fd), path, faults_);
}

OutputFile FileSystem::createNew(const std::string& path) {
    faults_.check(FileOperation::Create, path);
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        throw IoError::fromErrno(errno, path);
    }
    return OutputFile(std::move(fd), path, faults_);
}

} // namespace zelk
