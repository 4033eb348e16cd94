#pragma once

#include <string>

namespace zelk {

// What a save tells as it goes, for a display that shows a long save: each step as it begins.
class SaveProgress {
public:
    virtual ~SaveProgress() = default;
    // Step `done` (counted from 0) of `total` begins; `what` says what it does, in plain words.
    virtual void step(int done, int total, const std::string& what) = 0;
};

// For saves that nobody watches.
SaveProgress& unwatchedSave();

} // namespace zelk
