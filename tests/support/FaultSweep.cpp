#include "support/FaultSweep.h"

#include "platform/IoError.h"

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

} // namespace zelk::fixtures
