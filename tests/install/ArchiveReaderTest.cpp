#include "install/ArchiveReader.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

struct BrokenCase {
    const char* name;
    std::string bytes;
    std::string message;
};

class BrokenArchiveTest : public ::testing::TestWithParam<BrokenCase> {};

// Whatever the bytes, reading them ends in a message naming the archive, never in a crash.
TEST_P(BrokenArchiveTest, EndsInAMessageNamingTheArchive) {
    std::string message;
    try {
        ArchiveReader reader(GetParam().bytes, "pack.zip");
        while (reader.next()) {
            while (!reader.readBlock().empty()) {
            }
        }
    } catch (const ArchiveError& error) {
        message = error.what();
    }
    EXPECT_EQ(message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, BrokenArchiveTest,
    ::testing::Values(
        BrokenCase{"Text", "just some notes",
                   "\"pack.zip\" is not an archive the manager can read (zip, 7z, rar, tar)."},
        // A gzip stream that holds no archive.
        BrokenCase{
            "GzipStreamOfNoArchive",
            std::string("\x1f\x8b\x08\xc2\x1f\x32\x8b\x08\x00\xef\x97\x21\x00\xef\x97\x6b", 16),
            "\"pack.zip\" is not an archive the manager can read (zip, 7z, rar, tar)."},
        BrokenCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelk
