#pragma once

#include "save/BackupClock.h"

#include <string>

namespace zelk::fixtures {

// A backup clock whose stamp the test chooses.
class FixedClock : public BackupClock {
public:
    std::string stampText() override { return stamp; }
    std::string stamp = "14.12.2024_10:56:12";
};

} // namespace zelk::fixtures
