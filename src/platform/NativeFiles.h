#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

struct DirEntry {
    std::string name;
    bool isDirectory = false; // a folder, or a link that leads to one
    bool isLink = false;      // a symbolic link, or on Windows a junction or mount point
};

// The operating system's file calls, one implementation for POSIX and one for Windows. Each
// does one system call's worth of work, or the few a system needs for it, and reports a failure
// as an IoError carrying the system's description. What the game's folders need on top (letter
// case, listing order, staging, fault injection) is FileSystem's, once for both systems.
// Names are bytes: the file system's own on POSIX, UTF-8 on Windows (see design.md).
namespace native {

// A file descriptor on POSIX, a HANDLE on Windows; both systems' "none" is -1.
using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

// The characters that end a folder's name in a path: '/', and '\' on Windows too.
bool isSeparator(char c);
// Windows opens a file by any spelling of its name; a path opened so shows the spelling asked
// for, not the disk's, unless it is looked up first.
#ifdef _WIN32
inline constexpr bool kOpensAnySpelling = true;
#else
inline constexpr bool kOpensAnySpelling = false;
#endif

void closeQuietly(Handle handle) noexcept;
void close(Handle handle, const std::string& path);
// Reads up to count bytes; 0 only at the end of the file.
std::size_t read(Handle handle, char* into, std::size_t count, const std::string& path);
// Writes some of the bytes, at least one.
std::size_t write(Handle handle, const char* from, std::size_t count, const std::string& path);
// whence as for lseek(): SEEK_SET, SEEK_CUR or SEEK_END.
std::int64_t seek(Handle handle, std::int64_t offset, int whence, const std::string& path);
std::uint64_t size(Handle handle, const std::string& path);
void sync(Handle handle, const std::string& path);
// Sets the time of the file's last change, in nanoseconds since 1 January 1970 (UTC).
void setModified(const std::string& path, std::int64_t modified);

Handle openForReading(const std::string& path);
// The regular file at path open for reading; nothing when there is none (missing, a folder, a
// path through a file), and, without followLink, when path names a link (a symbolic link, on
// Windows any reparse point).
std::optional<Handle> openRegularFile(const std::string& path, bool followLink = true);
// Creates a file that must not exist yet.
Handle createExclusive(const std::string& path);

enum class Kind { Missing, File, Folder, Link, Other };
// What path names, links followed.
Kind kindOf(const std::string& path);
// What path names itself: a link is Kind::Link, wherever it leads.
Kind entryKindOf(const std::string& path);
// The entry of dir that the disk finds under name, as the disk spells it, with its kind;
// nothing when the disk finds none. A disk that ignores letter case finds any spelling.
struct FoundName {
    std::string name;
    Kind kind;
};
std::optional<FoundName> findName(const std::string& dir, std::string_view name);
// The file's identity: two names with one identity are one file.
struct Identity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    bool operator==(const Identity&) const = default;
};
std::optional<Identity> identityOf(const std::string& path);
// How many names the file has, itself one (hard links: each is the file, none its copy).
std::optional<std::uint64_t> nameCountOf(const std::string& path);
// The file exists and its owner may not write it (POSIX mode bits, the Windows attribute).
bool isReadOnly(const std::string& path);
// What tells a rewritten file from the one seen before without reading it: its size and the
// time of its last change, in nanoseconds since 1 January 1970 (UTC) on every system.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const FileStamp&) const = default;
};
// Nothing when path is no regular file.
std::optional<FileStamp> stampOf(const std::string& path);

// The entries of dir, "." and ".." left out, in the disk's order.
std::vector<DirEntry> list(const std::string& dir);
// The names in dir; none for a folder that cannot be listed.
std::vector<std::string> namesQuietly(const std::string& dir);
std::string currentFolder();

void makeFolder(const std::string& path);
// Moves, failing when to exists; false, changing nothing, where the disk has no such move.
bool renameNoReplace(const std::string& from, const std::string& to);
// Moves a folder with a plain rename, which cannot replace anything but an empty folder; files
// are refused.
void moveFolderPlain(const std::string& from, const std::string& to);
// Puts from in the place of to, replacing it in one step.
void renameReplacing(const std::string& from, const std::string& to);
// Gives copy the owner and permissions of original, where the system keeps them per file.
void keepAccess(const std::string& copy, const std::string& original);
void link(const std::string& existing, const std::string& newName);
void removeFile(const std::string& path);
// Moves the file to the system's trash, from where the player can put it back: the Recycle Bin
// on Windows, the desktop's trash elsewhere (freedesktop.org's, on the file's own disk).
void moveToTrash(const std::string& path);
// An item of the system's trash: where it lies there, and the trash's own note of where it came
// from (empty where the trash keeps none apart from the item).
struct TrashedItem {
    std::string where;
    std::string note;
    std::string deletedAt; // newer items sort after
};
// Empty when the system's trash can take path by a move, never a copy or a deletion; else why
// not.
std::string whyTrashCannotTake(const std::string& path);
// The newest item of the trash that came from path; nothing when the trash holds none.
std::optional<TrashedItem> findInTrash(const std::string& path);
// Moves the item back to path, which must not exist, and drops the trash's note of it.
void restoreFromTrash(const TrashedItem& item, const std::string& path);
void removeFolder(const std::string& path);
// Removes a link itself, never what it leads to; toFolder: it leads to a folder.
void removeLink(const std::string& path, bool toFolder);
// Makes the entries of dir durable; disks that cannot do so are left as they are.
void syncFolder(const std::string& dir);
// Makes the file at path durable, as sync() of a file open for writing does.
void syncFile(const std::string& path);
// Makes durable everything written to the disk that holds folder, at once, as sync(1) does;
// false, doing nothing, where the system cannot (Windows flushes a whole disk only for its
// administrators), and each file and folder must be synced in turn.
bool syncDiskOf(const std::string& folder);

} // namespace native
} // namespace zelk
