#include "support/FaultSweep.h"

#include "platform/IoError.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelk::fixtures {

int sweepFailures(FileSystem& files, const std::function<void()>& prepare,
                  const std::function<void()>& attempt, const std::function<void(int)>& check) {
    for (int n = 1;; ++n) {
        prepare();
        files.faults().failOperation(n);
        try {
            attempt();
        } catch (const IoError&) {
            // What the failure left behind is for check to judge.
        }
        const bool reached = !files.faults().pending();
        files.faults().clear();
        if (!reached) {
            return n - 1;
        }
        check(n);
    }
}

int sweepKills(const std::function<void()>& prepare, const std::function<void(int)>& doomed,
               const std::function<void(int)>& check) {
    for (int n = 1;; ++n) {
        prepare();
        const pid_t child = fork();
        if (child < 0) {
            ADD_FAILURE() << "no child process at operation " << n;
            return n;
        }
        if (child == 0) {
            doomed(n);
            std::_Exit(0); // the run ended before operation n
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
            ADD_FAILURE() << "the run ended abnormally at operation " << n;
            return n;
        }
        if (WEXITSTATUS(status) == 0) {
            return n - 1;
        }
        if (WEXITSTATUS(status) != FaultPlan::kEndedExitCode) {
            ADD_FAILURE() << "the run exited with " << WEXITSTATUS(status) << " at operation " << n;
            return n;
        }
        check(n);
    }
}

} // namespace zelk::fixtures
