#include "platform/RegionalTime.h"

#include "platform/windows/WindowsCalls.h"

#include <windows.h>

namespace zelk {

std::string regionalDateAndTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t date[128] = {};
    wchar_t time[128] = {};
    if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, 128,
                        nullptr) == 0 ||
        GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &now, nullptr, time, 128) == 0) {
        throw windows::lastError("the regional date and time");
    }
    return windows::nameFromWide(date) + "_" + windows::nameFromWide(time);
}

void keepTimeZoneLoaded() {
    // Windows keeps the zone of the process loaded.
}

} // namespace zelk
