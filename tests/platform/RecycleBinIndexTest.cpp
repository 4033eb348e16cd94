/*
 * Builds index files byte by byte in both layouts and checks that parseRecycleBinIndex() gives
 * back the path and deletion time, or nothing when the bytes are cut short or carry another
 * version.
 */
#include "platform/RecycleBinIndex.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

// Lowest byte first: 4096 in 8 bytes is 00 10, then six zero bytes.
std::string littleEndian(std::uint64_t value, std::size_t width) {
    std::string bytes;
    for (std::size_t i = 0; i < width; ++i) {
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    }
    return bytes;
}

std::string utf16(const std::u16string& text) {
    std::string bytes;
    for (const char16_t c : text) {
        bytes += littleEndian(c, 2);
    }
    return bytes;
}

const std::u16string kPath = u"C:\\Games\\ZELK\\QX-EditCars\\Citro\u00ebn_DS";
constexpr std::uint64_t kDeleted = 133'500'000'000'000'000ULL;

std::string head(std::uint64_t version) {
    return littleEndian(version, 8) + littleEndian(4096, 8) + littleEndian(kDeleted, 8);
}

// Windows 10 gives the length (with the closing null); Vista to 8.1 keep 260 characters.
std::string version2() {
    return head(2) + littleEndian(kPath.size() + 1, 4) + utf16(kPath) + littleEndian(0, 2);
}
// Zeros fill the path to 260 two-byte units, so the whole is 24 + 520 = 544 bytes.
std::string version1() {
    return head(1) + utf16(kPath) + std::string(2 * (260 - kPath.size()), '\0');
}

TEST(RecycleBinIndexTest, ReadsBothVersions) {
    for (const std::string& bytes : {version2(), version1()}) {
        const std::optional<RecycleBinIndex> index = parseRecycleBinIndex(bytes);
        ASSERT_TRUE(index) << bytes.size();
        EXPECT_TRUE(index->path == kPath) << bytes.size();
        EXPECT_EQ(index->deletedAt, kDeleted);
    }
}

TEST(RecycleBinIndexTest, BytesShortOfWhatTheySayOrOfAnotherVersionAreNone) {
    const std::string whole = version2();
    // In turn: no bytes, a cut inside the length field (bytes 24 to 27), the last character and
    // the null gone, a path field under 520 bytes, version 3, a length far beyond what follows.
    for (const std::string& bytes :
         {std::string(), whole.substr(0, 27), whole.substr(0, whole.size() - 4),
          version1().substr(0, 500), head(3) + whole.substr(24),
          head(2) + littleEndian(0xFFFFFFFF, 4) + utf16(kPath)}) {
        EXPECT_FALSE(parseRecycleBinIndex(bytes)) << bytes.size();
    }
}

} // namespace
} // namespace zelk
