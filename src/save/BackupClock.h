#pragma once

#include <string>

namespace zelk {

// The time stamp of a kept backup: the date in the user's short date format, "_", the time in
// the user's long time format. Tests fix it.
class BackupClock {
public:
    virtual ~BackupClock() = default;
    virtual std::string stampText() = 0;
};

// The current date and time in the regional formats of the user's locale.
class LocalClock : public BackupClock {
public:
    std::string stampText() override;
};

} // namespace zelk
