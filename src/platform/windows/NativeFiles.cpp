#include "platform/NativeFiles.h"

#include "platform/windows/WindowsCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <windows.h>

namespace zelk::native {
namespace {

using windows::lastError;
using windows::nameFromWide;
using windows::widePath;

HANDLE win(Handle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

Handle own(HANDLE handle) {
    return reinterpret_cast<Handle>(handle);
}

[[noreturn]] void fail(const std::string& path) {
    throw lastError(path);
}

// Others may read, write, rename and delete what the program has open for reading: the game and
// Explorer must never find a file locked by the manager.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Kind kindOfAttributes(DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Kind::Folder;
    }
    return (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? Kind::Other : Kind::File;
}

std::string joined(const std::string& dir, std::string_view name) {
    std::string path = dir;
    if (!path.empty() && !isSeparator(path.back())) {
        path += '/';
    }
    path += name;
    return path;
}

// An open listing, closed when dropped.
class Listing {
public:
    explicit Listing(const std::string& dir)
        : handle_(FindFirstFileExW(widePath(joined(dir, "*")).c_str(), FindExInfoBasic, &data_,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH)) {}
    ~Listing() {
        if (open()) {
            FindClose(handle_);
        }
    }
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

    bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Calls visit(name, attributes) for every entry but "." and "..".
    template <typename Visit> void each(Visit visit) {
        do {
            const std::wstring_view name = data_.cFileName;
            if (name != L"." && name != L"..") {
                visit(nameFromWide(name), data_.dwFileAttributes);
            }
        } while (FindNextFileW(handle_, &data_));
    }

private:
    WIN32_FIND_DATAW data_{};
    HANDLE handle_;
};

// Flushes the file's data to the disk and closes it; the flush's error, else ERROR_SUCCESS.
DWORD flushedAndClosed(HANDLE opened) {
    const DWORD error = FlushFileBuffers(opened) != 0 ? ERROR_SUCCESS : GetLastError();
    CloseHandle(opened);
    return error;
}

// What path names itself, a reparse point not followed; nothing when it names nothing.
std::optional<BY_HANDLE_FILE_INFORMATION> entryInformation(const std::string& path) {
    const std::optional<std::wstring> wide = windows::wideIfHeld(path);
    if (!wide) {
        return std::nullopt;
    }
    const HANDLE opened =
        CreateFileW(wide->c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(opened, &information) != 0;
    CloseHandle(opened);
    if (!known) {
        return std::nullopt;
    }
    return information;
}

} // namespace

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

void closeQuietly(Handle handle) noexcept {
    if (handle != kNoHandle) {
        CloseHandle(win(handle));
    }
}

void close(Handle handle, const std::string& path) {
    if (!CloseHandle(win(handle))) {
        fail(path);
    }
}

std::size_t read(Handle handle, char* into, std::size_t count, const std::string& path) {
    DWORD got = 0;
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(count, 1U << 30));
    if (!ReadFile(win(handle), into, asked, &got, nullptr)) {
        fail(path);
    }
    return got;
}

std::size_t write(Handle handle, const char* from, std::size_t count, const std::string& path) {
    DWORD done = 0;
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(count, 1U << 30));
    if (!WriteFile(win(handle), from, asked, &done, nullptr)) {
        fail(path);
    }
    if (done == 0) {
        throw IoError::fromErrno(ENOSPC, path);
    }
    return done;
}

std::int64_t seek(Handle handle, std::int64_t offset, int whence, const std::string& path) {
    LARGE_INTEGER distance{};
    distance.QuadPart = offset;
    LARGE_INTEGER at{};
    const DWORD method = whence == SEEK_SET   ? FILE_BEGIN
                         : whence == SEEK_CUR ? FILE_CURRENT
                                              : FILE_END;
    if (!SetFilePointerEx(win(handle), distance, &at, method)) {
        fail(path);
    }
    return at.QuadPart;
}

std::uint64_t size(Handle handle, const std::string& path) {
    LARGE_INTEGER bytes{};
    if (!GetFileSizeEx(win(handle), &bytes)) {
        fail(path);
    }
    return static_cast<std::uint64_t>(bytes.QuadPart);
}

void sync(Handle handle, const std::string& path) {
    if (!FlushFileBuffers(win(handle))) {
        fail(path);
    }
}

void setModified(const std::string& path, std::int64_t modified) {
    // File times count 100 ns from 1601; before that, Windows keeps no time.
    const long long units = std::max(0LL, modified / 100 + windows::kFileTimeAt1970);
    FILETIME written;
    written.dwLowDateTime = static_cast<DWORD>(units & 0xFFFFFFFF);
    written.dwHighDateTime = static_cast<DWORD>(units >> 32);
    const HANDLE opened = CreateFileW(widePath(path).c_str(), FILE_WRITE_ATTRIBUTES, kShareAll,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        fail(path);
    }
    const bool set = SetFileTime(opened, nullptr, nullptr, &written);
    CloseHandle(opened);
    if (!set) {
        fail(path);
    }
}

Handle openForReading(const std::string& path) {
    const HANDLE opened = CreateFileW(widePath(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        fail(path);
    }
    return own(opened);
}

std::optional<Handle> openRegularFile(const std::string& path, bool followLink) {
    const HANDLE opened = CreateFileW(
        widePath(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A folder opened as a file is refused as "access denied", not as missing.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_INVALID_NAME || error == ERROR_DIRECTORY ||
            (error == ERROR_ACCESS_DENIED && kindOf(path) == Kind::Folder)) {
            return std::nullopt;
        }
        throw windows::errorFromCode(error, path);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(opened) != FILE_TYPE_DISK ||
        (!followLink && (!GetFileInformationByHandle(opened, &information) ||
                         (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0))) {
        CloseHandle(opened);
        return std::nullopt;
    }
    return own(opened);
}

Handle createExclusive(const std::string& path) {
    const HANDLE created = CreateFileW(widePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                       nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
        fail(path);
    }
    return own(created);
}

Kind kindOf(const std::string& path) {
    const std::optional<std::wstring> wide = windows::wideIfHeld(path);
    if (!wide) {
        return Kind::Missing; // no such name can exist here
    }
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ? Kind::Missing : kindOfAttributes(attributes);
}

// GetFileAttributesW does not follow a reparse point: its attributes are the link's own.
Kind entryKindOf(const std::string& path) {
    const std::optional<std::wstring> wide = windows::wideIfHeld(path);
    if (!wide) {
        return Kind::Missing;
    }
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return Kind::Missing;
    }
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? Kind::Link
                                                            : kindOfAttributes(attributes);
}

// Windows finds a name in any letter case and says how the disk spells it. Wildcards (also the
// old DOS ones, < > and ") would find other names, and no name holds one.
std::optional<FoundName> findName(const std::string& dir, std::string_view name) {
    if (name.empty() || name.find_first_of("*?<>\"") != std::string_view::npos ||
        !windows::wideIfHeld(joined(dir, name))) {
        return std::nullopt;
    }
    WIN32_FIND_DATAW data{};
    const HANDLE found = FindFirstFileExW(widePath(joined(dir, name)).c_str(), FindExInfoBasic,
                                          &data, FindExSearchNameMatch, nullptr, 0);
    if (found == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    FindClose(found);
    return FoundName{nameFromWide(data.cFileName), kindOfAttributes(data.dwFileAttributes)};
}

std::optional<Identity> identityOf(const std::string& path) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> information = entryInformation(path);
    if (!information) {
        return std::nullopt;
    }
    return Identity{information->dwVolumeSerialNumber,
                    (static_cast<std::uint64_t>(information->nFileIndexHigh) << 32) |
                        information->nFileIndexLow};
}

std::optional<std::uint64_t> nameCountOf(const std::string& path) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> information = entryInformation(path);
    if (!information) {
        return std::nullopt;
    }
    return information->nNumberOfLinks;
}

std::optional<FileStamp> stampOf(const std::string& path) {
    const std::optional<std::wstring> wide = windows::wideIfHeld(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!wide || GetFileAttributesExW(wide->c_str(), GetFileExInfoStandard, &data) == 0 ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    const auto join = [](DWORD high, DWORD low) {
        return (static_cast<std::uint64_t>(high) << 32) | low;
    };
    const auto since1601 = static_cast<std::int64_t>(
        join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime));
    return FileStamp{join(data.nFileSizeHigh, data.nFileSizeLow),
                     (since1601 - windows::kFileTimeAt1970) * 100};
}

bool isReadOnly(const std::string& path) {
    const std::optional<std::wstring> wide = windows::wideIfHeld(path);
    if (!wide) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::vector<DirEntry> list(const std::string& dir) {
    Listing listing(dir);
    std::vector<DirEntry> entries;
    if (!listing.open()) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) {
            return entries; // a drive's root without entries
        }
        fail(dir);
    }
    listing.each([&](std::string name, DWORD attributes) {
        entries.push_back({std::move(name), kindOfAttributes(attributes) == Kind::Folder,
                           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0});
    });
    return entries;
}

std::vector<std::string> namesQuietly(const std::string& dir) {
    std::vector<std::string> names;
    if (!windows::wideIfHeld(dir)) {
        return names;
    }
    Listing listing(dir);
    if (listing.open()) {
        listing.each([&](std::string name, DWORD) { names.push_back(std::move(name)); });
    }
    return names;
}

std::string currentFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0) {
            fail(".");
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            // With forward slashes, as the program joins names and as Qt's dialogs give paths:
            // one folder reads alike in every message.
            std::replace(buffer.begin(), buffer.end(), L'\\', L'/');
            return nameFromWide(buffer);
        }
        buffer.resize(length);
    }
}

void makeFolder(const std::string& path) {
    if (!CreateDirectoryW(widePath(path).c_str(), nullptr)) {
        fail(path);
    }
}

// Without MOVEFILE_REPLACE_EXISTING a move never replaces anything, a file or a folder.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (!MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
        fail(from);
    }
    return true;
}

void moveFolderPlain(const std::string& from, const std::string& to) {
    if (kindOf(from) != Kind::Folder) {
        throw IoError::fromErrno(ENOTDIR, from);
    }
    renameNoReplace(from, to);
}

// The file keeps the spelling of the one it replaces where the system keeps it (Wine does, and
// does no case-only renames); Windows finds it by any spelling, so the game does too.
void renameReplacing(const std::string& from, const std::string& to) {
    if (!MoveFileExW(widePath(from).c_str(), widePath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        fail(to);
    }
}

// A new file takes its permissions from its folder, as the one it replaces did; the read-only
// attribute, the one a player sets on a single file, is refused before any replace.
void keepAccess(const std::string&, const std::string&) {}

void link(const std::string& existing, const std::string& newName) {
    if (!CreateHardLinkW(widePath(newName).c_str(), widePath(existing).c_str(), nullptr)) {
        fail(newName);
    }
}

void removeFile(const std::string& path) {
    if (!DeleteFileW(widePath(path).c_str())) {
        fail(path);
    }
}

void removeFolder(const std::string& path) {
    if (!RemoveDirectoryW(widePath(path).c_str())) {
        fail(path);
    }
}

// A link to a folder (a junction, a mount point) goes as a folder does, and only the link goes.
void removeLink(const std::string& path, bool toFolder) {
    if (toFolder) {
        removeFolder(path);
    } else {
        removeFile(path);
    }
}

// The moves write through already; flushing the folder too makes created and linked names
// durable where the disk allows a folder to be flushed. Disks and accounts that do not allow it
// say so with "access denied" or "invalid function"; their entries are as durable as they get.
void syncFolder(const std::string& dir) {
    const HANDLE opened =
        CreateFileW(widePath(dir).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_ACCESS_DENIED) {
            return;
        }
        fail(dir);
    }
    const DWORD error = flushedAndClosed(opened);
    if (error != ERROR_SUCCESS && error != ERROR_ACCESS_DENIED && error != ERROR_INVALID_FUNCTION &&
        error != ERROR_INVALID_PARAMETER) {
        throw windows::errorFromCode(error, dir);
    }
}

void syncFile(const std::string& path) {
    const HANDLE opened = CreateFileW(widePath(path).c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        fail(path);
    }
    if (const DWORD error = flushedAndClosed(opened); error != ERROR_SUCCESS) {
        throw windows::errorFromCode(error, path);
    }
}

bool syncDiskOf(const std::string&) {
    return false;
}

} // namespace zelk::native
