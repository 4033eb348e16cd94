#pragma once

#include <string>

namespace zelk {

// The current date in the user's short date format, "_", the current time in the user's long
// time format, as the system's regional settings give them.
std::string regionalDateAndTime();

} // namespace zelk
