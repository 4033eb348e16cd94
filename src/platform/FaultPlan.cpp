#include "platform/FaultPlan.h"

#include "platform/IoError.h"

#include <algorithm>
#include <cerrno>

namespace zelk {

void FaultPlan::failOperation(int n) {
    failAt_ = seen_ + n;
}

void FaultPlan::failPath(const std::string& path) {
    failingPaths_.push_back(path);
}

void FaultPlan::clear() {
    failAt_ = 0;
    failingPaths_.clear();
}

void FaultPlan::check(const std::string& path) {
    ++seen_;
    const bool pathFails =
        std::find(failingPaths_.begin(), failingPaths_.end(), path) != failingPaths_.end();
    if (seen_ == failAt_ || pathFails) {
        throw IoError::fromErrno(EIO, path);
    }
}

} // namespace zelk
