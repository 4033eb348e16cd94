/*
 * Writes a moment as date and time in the user's regional formats. Both public functions bring
 * their moment to local time and pass it to one formatter, which throws if Windows cannot format
 * it; only the text between date and time differs.
 */
#include "platform/RegionalTime.h"

#include "platform/windows/WindowsCalls.h"

#include <windows.h>

namespace zelk {

namespace {

std::string formatted(const SYSTEMTIME& when, const char* between) {
    wchar_t date[128] = {};
    wchar_t time[128] = {};
    if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, date, 128,
                        nullptr) == 0 ||
        GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &when, nullptr, time, 128) == 0) {
        throw windows::lastError("the regional date and time");
    }
    return windows::nameFromWide(date) + between + windows::nameFromWide(time);
}

} // namespace

std::string regionalDateAndTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return formatted(now, "_");
}

std::string regionalDateAndTimeOf(std::int64_t nanosecondsSince1970) {
    // From nanoseconds since 1970 to 100 ns units since 1601: 1,000 ns make 10 units, added to the
    // offset of 1970.
    const auto since1601 =
        static_cast<std::uint64_t>(nanosecondsSince1970 / 100 + windows::kFileTimeAt1970);
    FILETIME utc{static_cast<DWORD>(since1601), static_cast<DWORD>(since1601 >> 32)};
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    // The null zone stands for the system's current time zone.
    if (FileTimeToSystemTime(&utc, &universal) == 0 ||
        SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local) == 0) {
        throw windows::lastError("the regional date and time");
    }
    return formatted(local, " ");
}

void keepTimeZoneLoaded() {
    // Windows keeps the zone of the process loaded.
}

} // namespace zelk
