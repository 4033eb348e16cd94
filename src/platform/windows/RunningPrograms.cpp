#include "platform/RunningPrograms.h"

#include "platform/windows/WindowsCalls.h"

// The tool help needs windows.h before it.
// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on

namespace zelk {
namespace {

// The path with every link and junction on it resolved, as the disk names the file; the path
// as given where it cannot be opened.
std::wstring finalPath(const std::wstring& path) {
    const HANDLE opened =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return path;
    }
    std::wstring final(32768, L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(opened, final.data(), static_cast<DWORD>(final.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(opened);
    if (length == 0 || length >= final.size()) {
        return path;
    }
    final.resize(length);
    return final;
}

// The folder's resolved path with a closing separator, so that "C:\Games\ZELK2" is not inside
// "C:\Games\ZELK".
std::wstring fullFolder(const std::string& folder) {
    const std::wstring wide = windows::widePath(folder);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        return {};
    }
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    full.resize(written);
    full = finalPath(full);
    if (!full.empty() && full.back() != L'\\') {
        full += L'\\';
    }
    return full;
}

std::wstring imageOf(DWORD pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) {
        return {}; // another user's, or already gone
    }
    std::wstring image(32768, L'\0');
    DWORD length = static_cast<DWORD>(image.size());
    const bool known = QueryFullProcessImageNameW(process, 0, image.data(), &length) != 0;
    CloseHandle(process);
    image.resize(known ? length : 0);
    return image;
}

} // namespace

std::optional<std::string> runningProgramIn(const std::string& folder) {
    const std::wstring inside = fullFolder(folder);
    if (inside.empty()) {
        return std::nullopt;
    }
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    const DWORD self = GetCurrentProcessId();
    for (bool more = Process32FirstW(snapshot, &entry) != 0; more && !found;
         more = Process32NextW(snapshot, &entry) != 0) {
        if (entry.th32ProcessID == self) {
            continue;
        }
        // Resolved as the folder is, so that a program started through a link is seen.
        const std::wstring started = imageOf(entry.th32ProcessID);
        const std::wstring image = finalPath(started);
        // Windows compares names without regard to letter case.
        if (image.size() > inside.size() &&
            CompareStringOrdinal(image.c_str(), static_cast<int>(inside.size()), inside.c_str(),
                                 static_cast<int>(inside.size()), TRUE) == CSTR_EQUAL) {
            found = windows::nameFromWide(started);
        }
    }
    CloseHandle(snapshot);
    return found;
}

} // namespace zelk
