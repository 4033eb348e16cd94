/*
 * Repeats a run with a fault at file operation 1, 2, 3 and so on, until a run gets through without
 * reaching its fault. sweepFailures makes the operation fail inside this process; sweepKills ends
 * a whole child process there, forked where the system can and started again as a program on
 * Windows. After each disturbed run check(n) judges the files, and the count returned is the n of
 * the last disturbed run.
 */
#include "support/FaultSweep.h"

#include "platform/IoError.h"
#include "support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zelk::fixtures {

// With an attempt of three operations, runs 1 to 3 meet their fault and are checked; in run 4 the
// fault is still pending, so the result is 3. An attempt without operations gives 0 and check is
// not called.
int sweepFailures(FileSystem& files, const std::function<void()>& prepare,
                  const std::function<void()>& attempt, const std::function<void(int)>& check) {
    for (int n = 1;; ++n) {
        prepare();
        // Armed after prepare, so that laying out the files does not use up the count.
        files.faults().failOperation(n);
        try {
            attempt();
        } catch (const IoError&) {
            // What the failure left behind is for check to judge.
        }
        // Read before clear() drops the fault, which in turn comes before check, so that check can
        // use the same files undisturbed.
        const bool reached = !files.faults().pending();
        files.faults().clear();
        if (!reached) {
            return n - 1;
        }
        check(n);
    }
}

#ifdef _WIN32

namespace {

constexpr const char* kDoomedAtVariable = "ZELK_DOOMED_AT";

// Windows has no fork: the test program runs this very test again, which takes over the test's
// folders, lays out the files and ends at operation n. Gives its exit code, or -1.
long runDoomedChild(int n) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The filter names this one test, so that the child runs nothing else.
    const std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    // The names are widened character by character, which suits the plain ASCII of C++ test names.
    std::wstring commandLine =
        L"\"" + std::wstring(program) + L"\" " + std::wstring(filter.begin(), filter.end());
    const std::string folders = TempDir::handOver();
    SetEnvironmentVariableA(TempDir::kHandOverVariable, folders.c_str());
    SetEnvironmentVariableA(kDoomedAtVariable, std::to_string(n).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    // Wine, busy with another test's processes, now and then refuses a start for a moment.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        started = CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &child) != 0;
        if (!started) {
            std::fprintf(stderr, "the test program did not start again (error %lu)\n",
                         GetLastError());
            Sleep(1000);
        }
    }
    // Removed again at once: with the variable still set, a later sweepKills in this process would
    // take itself for the child.
    SetEnvironmentVariableA(TempDir::kHandOverVariable, nullptr);
    SetEnvironmentVariableA(kDoomedAtVariable, nullptr);
    if (!started) {
        return -1;
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return static_cast<long>(code);
}

} // namespace

int sweepKills(const std::function<void()>& prepare, const std::function<void(int)>& doomed,
               const std::function<void(int)>& check) {
    // This is the child: the same test has come to the same call. It lays out the files itself,
    // runs up to its operation and does not return from here.
    if (const char* at = std::getenv(kDoomedAtVariable)) {
        prepare();
        doomed(std::atoi(at));
        std::_Exit(0); // the run ended before operation n
    }
    for (int n = 1;; ++n) {
        const long code = runDoomedChild(n);
        if (code == 0) {
            return n - 1;
        }
        if (code != FaultPlan::kEndedExitCode) {
            // Unsigned, because Windows codes for crashes have the top bit set and would show as
            // negative numbers.
            ADD_FAILURE() << "the run exited with " << static_cast<unsigned long>(code)
                          << " at operation " << n;
            return n;
        }
        check(n);
    }
}

#else

int sweepKills(const std::function<void()>& prepare, const std::function<void(int)>& doomed,
               const std::function<void(int)>& check) {
    for (int n = 1;; ++n) {
        // Runs in the parent, before the fork, so the child starts with the files laid out.
        prepare();
        const pid_t child = fork();
        if (child < 0) {
            ADD_FAILURE() << "no child process at operation " << n;
            return n;
        }
        if (child == 0) {
            doomed(n);
            // Ends the child without returning into the test, where it would go on to run checks
            // and destructors that belong to the parent.
            std::_Exit(0); // the run ended before operation n
        }
        int status = 0;
        // WIFEXITED is false for a child ended by a signal, such as a segmentation fault; that is
        // a failure of the run itself and stops the sweep.
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
            ADD_FAILURE() << "the run ended abnormally at operation " << n;
            return n;
        }
        if (WEXITSTATUS(status) == 0) {
            return n - 1;
        }
        // Exit code 0 means that operation n was not reached, and kEndedExitCode that the run
        // ended there as planned. Any other code is an error, and going on could repeat it without
        // end.
        if (WEXITSTATUS(status) != FaultPlan::kEndedExitCode) {
            ADD_FAILURE() << "the run exited with " << WEXITSTATUS(status) << " at operation " << n;
            return n;
        }
        check(n);
    }
}

#endif

} // namespace zelk::fixtures
