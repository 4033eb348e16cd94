#pragma once

#include <string>

namespace zelk {

// The start-up progress window as the scans see it. Every change is shown at once.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void show() = 0;
    virtual void setBarWidth(int pixels) = 0;
    virtual void showName(const std::string& name) = 0;
    // Closes the window for good; further calls do nothing.
    virtual void close() = 0;
};

} // namespace zelk
