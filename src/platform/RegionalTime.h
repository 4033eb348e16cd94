#pragma once

#include <cstdint>
#include <string>

namespace zelk {

// The current date in the user's short date format, "_", the current time in the user's long
// time format, as the system's regional settings give them.
std::string regionalDateAndTime();

// The date and time of an instant (nanoseconds since 1 January 1970, UTC) where the user lives,
// in the user's short date and long time formats, a space between them.
std::string regionalDateAndTimeOf(std::int64_t nanosecondsSince1970);

// Loads the time zone once for the process. Where no TZ is set, the C library looks at
// /etc/localtime again on every conversion of a time, and reading an archive converts the time
// of each of its entries: thousands of needless look-ups. Call first thing in main().
void keepTimeZoneLoaded();

} // namespace zelk
