#pragma once

#include "platform/FileSystem.h"

#include <functional>

namespace zelk::fixtures {

// Runs attempt once for each file operation it performs, with that operation failing: prepare
// lays out the files, attempt may throw IoError or recover, check(n) looks at what the run
// with operation n failing left behind. Gives the number of operations of an undisturbed run.
int sweepFailures(FileSystem& files, const std::function<void()>& prepare,
                  const std::function<void()>& attempt, const std::function<void(int)>& check);

// Ends a run at each of its file operations in turn, as a kill or a crash would: prepare lays
// out the files, doomed(n) runs in a child process and arms the end at its operation n, and
// check(n) looks at what that run left behind. Gives the number of operations of an
// undisturbed run.
int sweepKills(const std::function<void()>& prepare, const std::function<void(int)>& doomed,
               const std::function<void(int)>& check);

} // namespace zelk::fixtures
