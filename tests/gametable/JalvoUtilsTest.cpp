/*
 * Checks the conversion between doubles and four-byte singles, and the decoding of two-byte words,
 * all low byte first. Singles follow the usual layout of sign, exponent and mantissa with two
 * differences: subnormals decode to zero, and exponent field 255 stands for finite numbers. Fixed
 * examples come first, then a sweep over all signs and exponents that encodes each decoded value
 * again.
 */
#include "gametable/JalvoUtils.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace zelk {
namespace {

// Takes int so that values above 0x7F can be listed without a narrowing error, and appends byte by
// byte so that zeros are kept.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out += static_cast<char>(v);
    }
    return out;
}

std::string singleBytes(std::uint32_t bits) {
    return bytes({static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF), static_cast<int>(bits >> 24)});
}

struct DecodeCase {
    std::string bytes;
    double expected;
};

TEST(JalvoUtils, DecodeSingleGivesTheDocumentedValues) {
    // For example, 00 00 48 41 is 0x41480000: exponent field 130 and mantissa 0x480000, so 1.5625
    // times 2 to the power 3, which is 12.5.
    const DecodeCase cases[] = {
        {bytes({0x00, 0x00, 0x80, 0x3F}), 1.0},
        {bytes({0x00, 0x00, 0x20, 0xC0}), -2.5},
        {bytes({0x00, 0x00, 0x00, 0x80}), 0.0},
        {bytes({0x00, 0x00, 0x48, 0x41}), 12.5},
        {bytes({0x01, 0x00, 0x00, 0x00}), 0.0},                  // subnormal
        {bytes({0x00, 0x00, 0x80, 0x7F}), std::ldexp(1.0, 128)}, // exponent field 255
        {bytes({0xFF, 0xFF, 0xFF, 0xFF}), -std::ldexp(2.0 - std::ldexp(1.0, -23), 128)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeSingle(c.bytes), c.expected);
    }
    // Negative zero compares equal to 0.0, so the sign has to be checked separately.
    EXPECT_FALSE(std::signbit(DecodeSingle(bytes({0, 0, 0, 0x80}))));
}

TEST(JalvoUtils, EncodeSingleGivesTheDocumentedBytes) {
    EXPECT_EQ(EncodeSingle(3.75), bytes({0x00, 0x00, 0x70, 0x40}));
    EXPECT_EQ(EncodeSingle(0.0), bytes({0, 0, 0, 0}));
    EXPECT_EQ(EncodeSingle(-0.0), bytes({0, 0, 0, 0}));
    EXPECT_EQ(EncodeSingle(12.5), bytes({0x00, 0x00, 0x48, 0x41}));
    EXPECT_EQ(EncodeSingle(std::ldexp(1.0, 128)), bytes({0x00, 0x00, 0x80, 0x7F}));
}

TEST(JalvoUtils, EncodeRoundsTheMantissaHalfToEven) {
    // ulp is the distance between neighbouring singles from 1 to 2. In the last case 2 is a
    // quarter ulp away and the next lower single three quarters, so the mantissa overflows and the
    // exponent goes up by one.
    const double one = 1.0, ulp = std::ldexp(1.0, -23);
    EXPECT_EQ(EncodeSingle(one + ulp / 2), EncodeSingle(one));             // tie, even below
    EXPECT_EQ(EncodeSingle(one + 1.5 * ulp), EncodeSingle(one + 2 * ulp)); // tie, even above
    EXPECT_EQ(EncodeSingle(2.0 - ulp / 4), EncodeSingle(2.0));             // carry into exponent
}

TEST(JalvoUtils, NormalSinglesRoundTripAndMatchTheStandardEncoding) {
    // Every exponent and sign, with the edge mantissas and a prime stride between them.
    for (std::uint32_t sign : {0u, 1u}) {
        // Starts at 1 because subnormals decode to zero and could not be encoded back to their own
        // bytes.
        for (std::uint32_t exponent = 1; exponent <= 255; ++exponent) {
            for (std::uint32_t mantissa = 0; mantissa < 0x800000u;
                 mantissa = mantissa < 4 ? mantissa + 1 : mantissa + 40961) {
                // The mirrored value covers the upper end of the range: mantissas 0 to 4 also test
                // 0x7FFFFF down to 0x7FFFFB.
                for (std::uint32_t m : {mantissa, 0x7FFFFFu - mantissa}) {
                    const std::uint32_t bits = (sign << 31) | (exponent << 23) | m;
                    const std::string encoded = singleBytes(bits);
                    const double decoded = DecodeSingle(encoded);
                    ASSERT_EQ(EncodeSingle(decoded), encoded) << std::hex << bits;
                    // With field 255 the platform's float is an infinity or NaN, while
                    // DecodeSingle gives a finite number, so only the round trip is compared
                    // there.
                    if (exponent < 255) {
                        ASSERT_EQ(decoded, static_cast<double>(std::bit_cast<float>(bits)));
                    }
                }
            }
        }
    }
}

TEST(JalvoUtils, EncodeRefusesValuesWhoseExponentDoesNotFit) {
    const double smallestNormal = std::ldexp(1.0, -126);
    EXPECT_EQ(EncodeSingle(-smallestNormal), bytes({0x00, 0x00, 0x80, 0x80}));
    // The largest exponent field stays usable: the game reads it as a finite number.
    EXPECT_EQ(DecodeSingle(EncodeSingle(std::ldexp(1.5, 128))), std::ldexp(1.5, 128));
    // 2 to the power 129 would need exponent field 129 + 127 = 256, and the small values lie below
    // field 1. They are refused and not rounded to zero, although zero itself can be encoded.
    for (double outside : {1e-39, -1e-39, smallestNormal / 2, std::ldexp(1.0, 129), -1e39}) {
        EXPECT_THROW(EncodeSingle(outside), std::out_of_range) << outside;
    }
}

TEST(JalvoUtils, DecodeWordIsLittleEndian) {
    // 0x34 + 0x12 * 256 = 52 + 4608 = 4660.
    EXPECT_EQ(DecodeWord(bytes({0x34, 0x12})), 4660);
    EXPECT_EQ(DecodeWord(bytes({0xFF, 0xFF})), 65535);
    EXPECT_EQ(DecodeWord(bytes({0x03, 0x00})), 3);
    EXPECT_EQ(DecodeWord(bytes({0x00, 0x03})), 768);
}

TEST(JalvoUtils, WrongSizesAreRefused) {
    EXPECT_THROW(DecodeSingle("abc"), std::invalid_argument);
    EXPECT_THROW(DecodeWord("a"), std::invalid_argument);
}

} // namespace
} // namespace zelk
