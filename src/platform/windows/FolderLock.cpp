#include "platform/FolderLock.h"

#include "platform/windows/WindowsCalls.h"

#include <windows.h>

namespace zelk {
namespace {

// The folder's identity on its volume, so that every spelling of its path takes one lock.
std::wstring lockName(const std::string& folder) {
    const HANDLE opened = CreateFileW(windows::widePath(folder).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        throw windows::lastError(folder);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(opened, &information) != 0;
    const DWORD error = GetLastError();
    CloseHandle(opened);
    if (!known) {
        throw windows::errorFromCode(error, folder);
    }
    return L"Local\\zelk-game-folder-" + std::to_wstring(information.dwVolumeSerialNumber) + L"-" +
           std::to_wstring(information.nFileIndexHigh) + L"-" +
           std::to_wstring(information.nFileIndexLow);
}

} // namespace

// Windows cannot lock a folder without locking out the scans that list it, so the lock is a
// named object of the folder's identity: it exists while a process holds it and goes when that
// process ends, however it ends; nothing is written into the game folder.
std::optional<FolderLock> FolderLock::tryTake(const std::string& folder) {
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, lockName(folder).c_str());
    if (mutex == nullptr) {
        throw windows::lastError(folder);
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return std::nullopt;
    }
    return FolderLock(FileHandle(reinterpret_cast<native::Handle>(mutex)));
}

} // namespace zelk
