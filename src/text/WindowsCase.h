#pragma once

#include "text/Utf8.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelk {

// Letter case as NTFS folds names, for names given as UTF-8: each character of the Basic
// Multilingual Plane through the volume's upcase table, everything else as it is (other planes,
// bytes that are not UTF-8, characters whose upper case is two characters, such as ß). Two
// names are one name on the game's disk when their upper cases are equal. Only for names that
// come into the game folder (an archive's), never for telling the game's own names apart, which
// keep the a-z rule.
namespace windows_case {

struct UpcaseRun {
    char16_t first;
    char16_t last;
    std::int32_t delta;
    std::int32_t stride;
};

inline constexpr UpcaseRun kUpcaseRuns[] = {
#include "text/WindowsUpcaseTable.inc"
};

inline char32_t upper(char32_t code) {
    if (code < 0x80) {
        return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
    }
    for (const UpcaseRun& run : kUpcaseRuns) {
        if (code < run.first) {
            return code; // the runs come in order
        }
        if (code <= run.last && (code - run.first) % static_cast<char32_t>(run.stride) == 0) {
            return static_cast<char32_t>(static_cast<std::int32_t>(code) + run.delta);
        }
    }
    return code;
}

// The length of the UTF-8 sequence at text[i] and its code point; 0 when it is none.
inline std::size_t decode(std::string_view text, std::size_t i, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() - i < length) {
        return 0;
    }
    code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
    return code < kLeast[length] || code > 0x10FFFF ? 0 : length;
}

} // namespace windows_case

inline std::string toWindowsUpper(std::string_view name) {
    std::string upper;
    upper.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        char32_t code = 0;
        const std::size_t length =
            static_cast<unsigned char>(name[i]) < 0x80 ? 0 : windows_case::decode(name, i, code);
        if (length == 0) {
            const char c = name[i++];
            upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            continue;
        }
        appendUtf8(upper, windows_case::upper(code));
        i += length;
    }
    return upper;
}

} // namespace zelk
