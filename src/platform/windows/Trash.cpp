// The Recycle Bin, through the shell: the player puts the file back from there.
#include "platform/NativeFiles.h"
#include "platform/windows/WindowsCalls.h"

#include <cerrno>
#include <windows.h>
// shellapi.h needs what windows.h declares.
#include <shellapi.h>

namespace zelk::native {

void moveToTrash(const std::string& path) {
    // The shell takes no "\\?\" paths: a full path of the usual form, ended by two nulls.
    const std::wstring wide = windows::widePath(path);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        throw windows::lastError(path);
    }
    std::wstring full(length, L'\0');
    full.resize(GetFullPathNameW(wide.c_str(), length, full.data(), nullptr));
    full.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = full.c_str();
    // A disk without a Recycle Bin would delete the file for good: the shell then asks first.
    operation.fFlags =
        FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT | FOF_WANTNUKEWARNING;
    const int result = SHFileOperationW(&operation);
    if (result != 0) {
        throw IoError::fromSystem(EIO,
                                  "The Recycle Bin did not take the file (shell error " +
                                      std::to_string(result) + ")",
                                  path);
    }
    if (operation.fAnyOperationsAborted) {
        throw IoError::fromSystem(ECANCELED, "Not moved to the Recycle Bin", path);
    }
}

} // namespace zelk::native
