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

std::string formatted(std::time_t when, char between) {
    std::tm local{};
    localtime_r(&when, &local);
    std::ostringstream text;
    text.imbue(usersLocale());
    text << std::put_time(&local, "%x") << between << std::put_time(&local, "%X");
    return text.str();
}

} // namespace

std::string regionalDateAndTime() {
    return formatted(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()), '_');
}

std::string regionalDateAndTimeOf(std::int64_t nanosecondsSince1970) {
    constexpr std::int64_t kNanoseconds = 1'000'000'000;
    return formatted(static_cast<std::time_t>(nanosecondsSince1970 / kNanoseconds), ' ');
}

void keepTimeZoneLoaded() {
    // The same zone the C library reads without TZ, named once: it then loads it only once.
    ::setenv("TZ", ":/etc/localtime", 0);
}

} // namespace zelk
