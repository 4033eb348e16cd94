/*
 * Makes a process that runs from a file of the test's choosing, by copying the test program there
 * and starting the copy with a marker variable set. The copy finds the variable while its globals
 * are initialised, before main, and waits on its input instead of running tests. end() kills it
 * and closes the handles, and the destructor calls end().
 */
#include "support/FakeProgram.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <windows.h>

namespace zelk::fixtures {
namespace {

constexpr const char* kWaitVariable = "ZELK_FAKE_PROGRAM";

// Started as a fake program, the test program only waits for its input to close.
[[maybe_unused]] const bool waited = [] {
    if (std::getenv(kWaitVariable) != nullptr) {
        char ignored = 0;
        DWORD got = 0;
        // ReadFile fails once the last write end of the pipe is closed, which ends the wait even
        // if the parent died without calling end().
        while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &ignored, 1, &got, nullptr) && got > 0) {
        }
        std::_Exit(0);
    }
    return false;
}();

std::wstring wide(const std::string& path) {
    return fsPath(path).wstring();
}

} // namespace

// Windows names a program by the file it runs from: a copy of the test program takes the place
// the command line names, relative to the working folder, and waits there.
FakeProgram::FakeProgram(std::vector<std::string> commandLine, const std::string& workingFolder,
                         const std::vector<std::string>&, const std::string&) {
    // An absolute first word replaces the working folder, as operator/ does with absolute paths; a
    // relative one is put below it.
    const std::filesystem::path where = fsPath(workingFolder) / fsPath(commandLine.front());
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::filesystem::create_directories(where.parent_path());
    std::filesystem::copy_file(self, where, std::filesystem::copy_options::overwrite_existing);

    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    if (!CreatePipe(&reading, &writing, &inherited, 0)) {
        throw std::runtime_error("cannot make a pipe");
    }
    // The child must not inherit the write end: holding it itself, it would never see its input
    // close.
    SetHandleInformation(writing, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = reading;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    // The child gets a copy of this process's environment, so the variable is set just for the
    // start and removed right after; programs started later must not take themselves for fakes.
    SetEnvironmentVariableA(kWaitVariable, "1");
    // Quoted for paths with spaces, and kept in a string of its own because CreateProcessW may
    // write into the buffer.
    std::wstring line = L"\"" + where.wstring() + L"\"";
    const bool ok = CreateProcessW(where.wstring().c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                                   nullptr, wide(workingFolder).c_str(), &startup, &started) != 0;
    SetEnvironmentVariableA(kWaitVariable, nullptr);
    CloseHandle(reading);
    if (!ok) {
        CloseHandle(writing);
        throw std::runtime_error("the process did not start");
    }
    CloseHandle(started.hThread);
    process_ = reinterpret_cast<std::intptr_t>(started.hProcess);
    input_ = reinterpret_cast<std::intptr_t>(writing);
}

FakeProgram::~FakeProgram() {
    end();
}

void FakeProgram::end() {
    if (process_ != 0) {
        const auto process = reinterpret_cast<HANDLE>(process_);
        TerminateProcess(process, 0);
        // TerminateProcess returns before the process is gone, so the wait makes sure that it has
        // ended when end() returns. Zeroed members make a second call do nothing.
        WaitForSingleObject(process, INFINITE);
        CloseHandle(process);
        process_ = 0;
    }
    if (input_ != 0) {
        CloseHandle(reinterpret_cast<HANDLE>(input_));
        input_ = 0;
    }
}

} // namespace zelk::fixtures
