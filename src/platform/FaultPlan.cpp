/*
 * Counts file operations and makes chosen ones fail, by number, path or kind.
 */
#include "platform/FaultPlan.h"

#include "platform/IoError.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace zelk {

void FaultPlan::failOperation(int n) {
    // check() counts before it compares: with 7 seen, n = 1 gives 8, the very next operation.
    failAt_ = seen_ + n;
    endProcess_ = false;
}

void FaultPlan::endProcessAt(int n) {
    failOperation(n);
    // Set after failOperation(), which resets it.
    endProcess_ = true;
}

void FaultPlan::failPath(const std::string& path) {
    failingPaths_.push_back(path);
}

void FaultPlan::clear() {
    failAt_ = 0;
    endProcess_ = false;
    failingPaths_.clear();
}

void FaultPlan::check(FileOperation operation, const std::string& path) {
    ++seen_;
    if (logging_) {
        log_.push_back({operation, path});
    }
    const bool pathFails =
        std::find(failingPaths_.begin(), failingPaths_.end(), path) != failingPaths_.end() ||
        std::find(failingOperations_.begin(), failingOperations_.end(), operation) !=
            failingOperations_.end();
    if (seen_ == failAt_ && endProcess_) {
        // _Exit runs no destructors or exit handlers, so buffered data is lost as in a kill.
        std::_Exit(kEndedExitCode);
    }
    if (seen_ == failAt_ || pathFails) {
        throw IoError::fromErrno(EIO, path);
    }
}

} // namespace zelk
