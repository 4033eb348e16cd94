#include "platform/RegionalTime.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace zelk {
namespace {

std::locale usersLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic(); // a locale the system does not have
    }
}

} // namespace

std::string regionalDateAndTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream stamp;
    stamp.imbue(usersLocale());
    stamp << std::put_time(&local, "%x") << '_' << std::put_time(&local, "%X");
    return stamp.str();
}

void keepTimeZoneLoaded() {
    // The same zone the C library reads without TZ, named once: it then loads it only once.
    ::setenv("TZ", ":/etc/localtime", 0);
}

} // namespace zelk
