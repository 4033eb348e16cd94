#include "platform/RegionalTime.h"

#include "platform/NativeFiles.h"
#include "support/TempDir.h"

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

// A file's stamp and the regional text of an instant agree on the clock: a file written now
// shows today's date, and a known instant its day.
TEST(RegionalTimeTest, ShowsTheDateOfAFileStampAndOfAnInstant) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "Career.qxc", "x");
    const std::optional<native::FileStamp> stamp = native::stampOf(dir / "Career.qxc");
    ASSERT_TRUE(stamp);
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm* local = std::localtime(&now);
    ASSERT_NE(local, nullptr);
    const std::string written = regionalDateAndTimeOf(stamp->modified);
    EXPECT_NE(written.find(std::to_string(local->tm_mday)), std::string::npos) << written;
    EXPECT_NE(written.find(' '), std::string::npos) << written;

    // Noon on 14 December 2024 (UTC) is the 14th wherever the player lives.
    constexpr std::int64_t kNoon = 1'734'177'600LL * 1'000'000'000;
    const std::string shown = regionalDateAndTimeOf(kNoon);
    EXPECT_NE(shown.find("14"), std::string::npos) << shown;
}

} // namespace
} // namespace zelk
