/*
 * Turns names between the program's strings and UTF-16, and Windows error codes into IoError. Each
 * error carries two views of one code: an errno number for callers to test and the system's text
 * for the user. A name without a UTF-16 form gives nothing from wideIfHeld and an exception from
 * widePath, which builds on it.
 */
#include "platform/windows/WindowsCalls.h"

#include "platform/WideNames.h"

#include <cerrno>
#include <windows.h>

namespace zelk::windows {
namespace {

// The POSIX number callers test for (a taken name, a folder not empty, …); the description
// stays the system's own.
int nearestErrno(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
        return ENOTSUP;
    default:
        return EIO;
    }
}

std::string describe(DWORD code) {
    wchar_t* text = nullptr;
    // Windows allocates the buffer and puts its address in text, so it has to be freed below.
    // Inserts such as %1 stay as they are, because no arguments are passed for them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason;
    if (length > 0 && text != nullptr) {
        reason = nameFromWide(std::wstring_view(text, length));
    }
    LocalFree(text);
    // Messages end in a full stop and a line break; ours add their own full stop.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == ' ' || reason.back() == '.')) {
        // "Access is denied." with its line break becomes "Access is denied".
        reason.pop_back();
    }
    return reason.empty() ? "Windows error " + std::to_string(code) : reason;
}

} // namespace

std::optional<std::wstring> wideIfHeld(const std::string& path) {
    const std::optional<std::u16string> wide = utf16FromName(path);
    if (!wide) {
        return std::nullopt;
    }
    // wchar_t has 16 bits on Windows, so each unit is copied as it is.
    return std::wstring(wide->begin(), wide->end());
}

std::wstring widePath(const std::string& path) {
    std::optional<std::wstring> wide = wideIfHeld(path);
    if (!wide) {
        throw IoError::unrepresentableName(path);
    }
    return std::move(*wide);
}

std::string nameFromWide(std::wstring_view name) {
    return nameFromUtf16(std::u16string(name.begin(), name.end()));
}

IoError lastError(const std::string& path) {
    // The code is the thread's last one, so call this before anything that may change it,
    // CloseHandle included; otherwise save the code and use errorFromCode.
    return errorFromCode(GetLastError(), path);
}

IoError errorFromCode(unsigned long code, const std::string& path) {
    return IoError::fromSystem(nearestErrno(code), describe(code), path);
}

} // namespace zelk::windows
