// The Recycle Bin, through the shell: the player puts the file back from there.
#include "platform/MountTable.h"
#include "platform/NativeFiles.h"
#include "platform/RecycleBinIndex.h"
#include "platform/TrashInfo.h"
#include "platform/windows/WindowsCalls.h"

#include <cerrno>
#include <cwchar>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>
// sddl.h and shellapi.h need what windows.h declares.
#include <sddl.h>
#include <shellapi.h>

namespace zelk::native {
namespace {

// A full path of the usual form, without "\\?\".
std::wstring fullPathOf(const std::string& path) {
    const std::wstring wide = windows::widePath(path);
    // Asked with no buffer, the call returns the length with the closing null; the second call
    // returns it without. For "C:\a.txt" that is 9, then 8, so the resize drops the null from the
    // string.
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        throw windows::lastError(path);
    }
    std::wstring full(length, L'\0');
    full.resize(GetFullPathNameW(wide.c_str(), length, full.data(), nullptr));
    return full;
}

} // namespace

void moveToTrash(const std::string& path) {
    // The shell takes no "\\?\" paths: a full path of the usual form, ended by two nulls.
    std::wstring full = fullPathOf(path);
    // pFrom is a list of names, each ended by a null, and the list ends with an empty name. This
    // null ends the one name and the null of c_str() ends the list; without it the shell would
    // read on past the string for more names.
    full.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = full.c_str();
    // A disk without a Recycle Bin would delete the file for good: the shell then asks first.
    operation.fFlags =
        FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT | FOF_WANTNUKEWARNING;
    const int result = SHFileOperationW(&operation);
    if (result != 0) {
        // The shell function returns codes of its own and does not set GetLastError, so the number
        // goes into the message under a general EIO.
        throw IoError::fromSystem(EIO,
                                  "The Recycle Bin did not take the file (shell error " +
                                      std::to_string(result) + ")",
                                  path);
    }
    // A zero result does not prove that the file moved: when the player declines the shell's
    // question, only this flag tells.
    if (operation.fAnyOperationsAborted) {
        throw IoError::fromSystem(ECANCELED, "Not moved to the Recycle Bin", path);
    }
}

} // namespace zelk::native

namespace zelk::native {
namespace {

// Looks up a function in a module that is already loaded; nothing is loaded here and no reference
// is taken. Null when the module or the name is absent. Function must have the exact signature and
// calling convention, since the cast checks neither.
template <typename Function> Function wineCall(const wchar_t* module, const char* name) {
    const HMODULE loaded = GetModuleHandleW(module);
    FARPROC found = loaded ? GetProcAddress(loaded, name) : nullptr;
    return found ? reinterpret_cast<Function>(reinterpret_cast<void*>(found)) : nullptr;
}

// Wine's ntdll exports this name and that of Windows does not, so finding it is enough; it is not
// called.
bool underWine() {
    return wineCall<const char*(CDECL*)()>(L"ntdll.dll", "wine_get_version") != nullptr;
}

std::wstring withBackslashes(std::wstring path) {
    for (wchar_t& c : path) {
        c = c == L'/' ? L'\\' : c;
    }
    return path;
}

// Wine keeps its Recycle Bin as the desktop's trash of the Unix home, where it looks for it.
std::wstring wineTrash() {
    if (const wchar_t* data = _wgetenv(L"WINE_HOST_XDG_DATA_HOME"); data && data[0] == L'/') {
        return withBackslashes(std::wstring(L"\\\\?\\unix") + data + L"/Trash");
    }
    const wchar_t* home = _wgetenv(L"WINEHOMEDIR");
    if (!home || std::wstring_view(home).size() < 4) {
        return {};
    }
    std::wstring trash = withBackslashes(std::wstring(home) + L"/.local/share/Trash");
    trash[1] = L'\\'; // "\??\unix..." to "\\?\unix..."
    return trash;
}

// The path itself, or the nearest folder above it that exists.
std::wstring nearestExisting(std::wstring path) {
    // The trash folder may not have been created yet, while its mount can be told from a folder
    // above it. Each pass cuts the last name, so "...\share\Trash" becomes "...\share", until
    // something exists or no name is left to cut.
    while (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const std::size_t slash = path.find_last_of(L'\\');
        if (slash == std::wstring::npos || slash == 0) {
            break;
        }
        path.resize(slash);
    }
    return path;
}

std::string wineUnixName(const std::wstring& full) {
    const auto unixName =
        wineCall<char*(CDECL*)(const wchar_t*)>(L"kernel32.dll", "wine_get_unix_file_name");
    char* name = unixName ? unixName(full.c_str()) : nullptr;
    if (!name) {
        return {};
    }
    std::string text = name;
    // Wine allocates the name on the process heap and leaves it to the caller to free, so it is
    // copied first.
    HeapFree(GetProcessHeap(), 0, name);
    return text;
}

// Under Wine, the Unix mount that holds a Unix path (a Wine process is a Unix process, and
// reads its own mount table): a rename crosses no mount. Nothing where it cannot be told.
std::optional<std::string> wineMountOf(const std::string& unixPath) {
    const HANDLE file = CreateFileW(L"\\\\?\\unix\\proc\\self\\mountinfo", GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    // Its size is not known before it is read.
    std::string text;
    char chunk[65536];
    DWORD got = 0;
    // The limit is tested before each read, so the text can pass it by at most one chunk. A failed
    // read ends the loop as the end of the file does, and what was read so far is used.
    while (text.size() < kLargestMountTable && ReadFile(file, chunk, sizeof chunk, &got, nullptr) &&
           got > 0) {
        text.append(chunk, got);
    }
    CloseHandle(file);
    return unixPath.empty() ? std::nullopt : mountHolding(text, unixPath);
}

// The whole of a small file; nothing for anything else. Other programs use the trash at the
// same time: reading a note never stops one from removing it.
std::optional<std::string> smallFile(const std::wstring& path, std::size_t largest) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    std::optional<std::string> text;
    // The size is checked before the buffer is made, so a huge file costs no memory. A negative
    // size would turn into a huge unsigned one and be refused too.
    if (GetFileSizeEx(file, &size) && static_cast<unsigned long long>(size.QuadPart) <= largest) {
        std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
        DWORD got = 0;
        // A file that shrank since its size was taken gives fewer bytes and counts as nothing, so
        // a parser does not get a text with a tail of nulls.
        if (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
            got == bytes.size()) {
            text = std::move(bytes);
        }
    }
    CloseHandle(file);
    return text;
}

// The names in folder that match pattern ("*.trashinfo", "$I*").
std::vector<std::wstring> namesMatching(const std::wstring& folder, const wchar_t* pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.emplace_back(found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Wine's trash has two folders: the note "info\a.txt.trashinfo" describes the file "files\a.txt".
// The same path may have been trashed several times, so all notes are read and the newest match
// wins.
std::optional<TrashedItem> findInWineTrash(const std::wstring& full) {
    const std::wstring trash = wineTrash();
    const std::string original = wineUnixName(full);
    if (trash.empty() || original.empty()) {
        return std::nullopt;
    }
    std::optional<TrashedItem> newest;
    std::pair<std::string, unsigned long long> newestAge;
    constexpr std::wstring_view kEnding = L".trashinfo";
    for (const std::wstring& name : namesMatching(trash + L"\\info", L"*.trashinfo")) {
        const std::wstring note = trash + L"\\info\\" + name;
        const std::wstring where =
            trash + L"\\files\\" + name.substr(0, name.size() - kEnding.size());
        const std::optional<std::string> text = smallFile(note, kLargestTrashInfo);
        const std::optional<TrashInfo> info = text ? parseTrashInfo(*text) : std::nullopt;
        WIN32_FILE_ATTRIBUTE_DATA noted{};
        // A note counts only when it names exactly this Unix path, letter case included, and its
        // file is still in the trash.
        if (!info || info->path != original || !exists(where) ||
            !GetFileAttributesExW(note.c_str(), GetFileExInfoStandard, &noted)) {
            continue;
        }
        // The note's date counts seconds: within one, the note written last is the newer.
        const std::pair age{info->deletedAt,
                            static_cast<unsigned long long>(noted.ftLastWriteTime.dwHighDateTime)
                                    << 32 |
                                noted.ftLastWriteTime.dwLowDateTime};
        if (!newest || age > newestAge) {
            newest = TrashedItem{windows::nameFromWide(where), windows::nameFromWide(note),
                                 info->deletedAt};
            newestAge = age;
        }
    }
    return newest;
}

std::wstring currentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    DWORD size = 0;
    // This first call is meant to fail: it only reports the size needed. If size stays 0, the test
    // below skips the second call and the result is empty.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    std::wstring text;
    wchar_t* sid = nullptr;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
        text = sid;
        LocalFree(sid);
    }
    CloseHandle(token);
    return text;
}

std::wstring volumeOf(const std::wstring& full) {
    std::wstring root(MAX_PATH + 1, L'\0');
    if (!GetVolumePathNameW(full.c_str(), root.data(), MAX_PATH)) {
        return {};
    }
    // The call does not tell the length, so the string is cut at its null. The root keeps its
    // closing backslash, as in "C:\", and findInRecycleBin appends to it directly.
    root.resize(wcslen(root.c_str()));
    return root;
}

std::optional<TrashedItem> findInRecycleBin(const std::wstring& full) {
    const std::wstring volume = volumeOf(full);
    const std::wstring sid = currentUserSid();
    if (volume.empty() || sid.empty()) {
        return std::nullopt;
    }
    // Each user has a folder of their own in the volume's bin, named by the SID.
    const std::wstring bin = volume + L"$Recycle.Bin\\" + sid;
    std::optional<TrashedItem> newest;
    unsigned long long newestAt = 0;
    for (const std::wstring& name : namesMatching(bin, L"$I*")) {
        const std::wstring note = bin + L"\\" + name;
        // The bin keeps a pair for each item: "$IABC123.txt" holds the original path and time,
        // "$RABC123.txt" the content. Dropping the first two characters leaves the part both
        // share.
        const std::wstring where = bin + L"\\$R" + name.substr(2);
        const std::optional<std::string> bytes = smallFile(note, kLargestTrashInfo);
        const std::optional<RecycleBinIndex> index =
            bytes ? parseRecycleBinIndex(*bytes) : std::nullopt;
        const std::wstring from =
            index ? std::wstring(index->path.begin(), index->path.end()) : std::wstring();
        // Paths are compared without regard to letter case, as Windows does. Of two items with the
        // same time, the one listed later is taken.
        if (index && exists(where) && (!newest || index->deletedAt >= newestAt) &&
            CompareStringOrdinal(from.c_str(), -1, full.c_str(), -1, TRUE) == CSTR_EQUAL) {
            newestAt = index->deletedAt;
            newest = TrashedItem{windows::nameFromWide(where), windows::nameFromWide(note),
                                 std::to_string(index->deletedAt)};
        }
    }
    return newest;
}

} // namespace

// An empty answer means that nothing speaks against the move; otherwise the text is the message
// for the player.
std::string whyTrashCannotTake(const std::string& path) {
    const std::wstring full = fullPathOf(path);
    if (!exists(full)) {
        // This reads the error that exists() left behind, so no other system call may come between
        // the two.
        return windows::lastError(path).what();
    }
    if (underWine()) {
        const std::wstring trash = wineTrash();
        if (trash.empty()) {
            return "Wine keeps no Recycle Bin here, so nothing is moved there";
        }
        // Wine's trash takes files by a rename: from another disk it would offer to delete them
        // outright instead.
        if (wineMountOf(wineUnixName(full)) != wineMountOf(wineUnixName(nearestExisting(trash)))) {
            return "The disk that holds " + path +
                   " is not the one of Wine's Recycle Bin (the trash of the home folder), so "
                   "nothing is moved there";
        }
        return {};
    }
    const std::wstring volume = volumeOf(full);
    // A path whose volume cannot be told is refused like one on a disk that is not fixed.
    if (volume.empty() || GetDriveTypeW(volume.c_str()) != DRIVE_FIXED) {
        return "The Recycle Bin takes nothing from the disk of " + path +
               " (a removable or network disk), so nothing is moved there";
    }
    return {};
}

// The two bins store their notes differently, so the search depends on the system. Nothing is
// returned when no item in the bin came from this path.
std::optional<TrashedItem> findInTrash(const std::string& path) {
    const std::wstring full = fullPathOf(path);
    return underWine() ? findInWineTrash(full) : findInRecycleBin(full);
}

void restoreFromTrash(const TrashedItem& item, const std::string& path) {
    // With no flags the move fails if something already stands at path, and it does not copy to
    // another volume.
    if (!MoveFileExW(windows::widePath(item.where).c_str(), windows::widePath(path).c_str(), 0)) {
        throw windows::lastError(path);
    }
    // The note goes only after the file is back: if the move fails, the note still describes the
    // item and findInTrash can find it again. A note that is already gone is no error; any other
    // failure throws although the file has been restored.
    if (!item.note.empty() && !DeleteFileW(windows::widePath(item.note).c_str()) &&
        GetLastError() != ERROR_FILE_NOT_FOUND) {
        throw windows::lastError(item.note);
    }
}

} // namespace zelk::native
