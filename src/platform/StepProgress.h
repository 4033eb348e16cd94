#pragma once

#include <string>

namespace zelk {

// What a long command (a save, an install) tells as it goes: each step as it begins, so that a
// display can show how far it is.
class StepProgress {
public:
    virtual ~StepProgress() = default;
    // Step `done` (counted from 0) of `total` begins; `what` says what it does, in plain words.
    virtual void step(int done, int total, const std::string& what) = 0;
};

// For commands that nobody watches.
StepProgress& unwatchedSteps();

} // namespace zelk
