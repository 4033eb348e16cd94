#include "platform/RegionalTime.h"

#include <chrono>
#include <ctime>
#include <gtest/gtest.h>

namespace zelk {
namespace {

// The formats are the user's, so only their shape is known: a date that holds today's day of
// the month, "_", and a time.
TEST(RegionalTimeTest, IsTodaysDateAndTheTimeInTheUsersFormats) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm* local = std::localtime(&now);
    ASSERT_NE(local, nullptr);
    const std::string day = std::to_string(local->tm_mday);
    const std::string stamp = regionalDateAndTime();
    const std::size_t cut = stamp.find('_');
    ASSERT_NE(cut, std::string::npos) << stamp;
    EXPECT_NE(stamp.substr(0, cut).find(day), std::string::npos) << stamp;
    EXPECT_GT(stamp.size(), cut + 1) << stamp;
}

} // namespace
} // namespace zelk
