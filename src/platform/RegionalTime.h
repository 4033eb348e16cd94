#pragma once

#include <string>

namespace zelk {

// The current date in the user's short date format, "_", the current time in the user's long
// time format, as the system's regional settings give them.
std::string regionalDateAndTime();

// Loads the time zone once for the process. Where no TZ is set, the C library looks at
// /etc/localtime again on every conversion of a time, and reading an archive converts the time
// of each of its entries: thousands of needless look-ups. Call first thing in main().
void keepTimeZoneLoaded();

} // namespace zelk
