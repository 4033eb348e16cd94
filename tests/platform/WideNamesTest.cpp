#include "platform/WideNames.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

struct NameCase {
    const char* name;
    std::string bytes;
    std::u16string wide;
};

class NameRoundTripTest : public ::testing::TestWithParam<NameCase> {};

// Every name Windows can hold has one byte form, and it comes back unchanged.
TEST_P(NameRoundTripTest, GoesToUtf16AndBackUnchanged) {
    const NameCase& c = GetParam();
    EXPECT_EQ(utf16FromName(c.bytes), c.wide);
    EXPECT_EQ(nameFromUtf16(c.wide), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameRoundTripTest,
    ::testing::Values(NameCase{"Ascii", "QX-EditCars", u"QX-EditCars"},
                      NameCase{"TwoBytes", "Caf\xC3\xA9", u"Caf\u00E9"},
                      NameCase{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC"},
                      NameCase{"OutsideTheBasicPlane", "\xF0\x9F\x8F\x8E", u"\U0001F3CE"},
                      NameCase{"Highest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                      // Windows allows lone surrogates; they keep a form of their own.
                      NameCase{"LoneHighSurrogate", "a\xED\xA0\x80", std::u16string{u'a', 0xD800}},
                      NameCase{"LoneLowSurrogate", "\xED\xBF\xBF", std::u16string{0xDFFF}},
                      NameCase{"Empty", "", u""}),
    [](const auto& info) { return std::string(info.param.name); });

class UnheldNameTest : public ::testing::TestWithParam<std::pair<const char*, std::string>> {};

// Bytes that are no UTF-8 name no file on Windows; they are refused, never guessed at.
TEST_P(UnheldNameTest, HasNoUtf16Form) {
    EXPECT_EQ(utf16FromName(GetParam().second), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, UnheldNameTest,
    ::testing::Values(std::pair{"Windows1252", std::string("caf\xE9")},
                      std::pair{"Truncated", std::string("caf\xC3")},
                      std::pair{"LoneContinuation", std::string("\x80")},
                      std::pair{"Overlong", std::string("\xC0\x80")},
                      std::pair{"OverlongThreeBytes", std::string("\xE0\x80\xAF")},
                      std::pair{"BeyondUnicode", std::string("\xF4\x90\x80\x80")},
                      // A pair written as two surrogates would come back as one character.
                      std::pair{"PairAsTwoSurrogates", std::string("\xED\xA0\xBD\xED\xB2\xA9")}),
    [](const auto& info) { return std::string(info.param.first); });

} // namespace
} // namespace zelk
