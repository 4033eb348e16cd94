#pragma once

#include "platform/FileSystem.h"

#include <functional>

namespace zelk::fixtures {

// Runs attempt once for each file operation it performs, with that operation failing: prepare
// lays out the files, attempt may throw IoError or recover, check(n) looks at what the run
// with operation n failing left behind. Gives the number of operations of an undisturbed run.
int sweepFailures(FileSystem& files, const std::function<void()>& prepare,
                  const std::function<void()>& attempt, const std::function<void(int)>& check);

} // namespace zelk::fixtures
