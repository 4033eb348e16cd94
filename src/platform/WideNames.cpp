/*
 * Converts names between UTF-8 bytes and UTF-16, letting lone surrogates through both ways. One
 * direction decodes and checks each sequence and gives nothing at the first malformed one; the
 * other joins surrogate pairs and hands each code point to appendUtf8, refusing nothing.
 */
#include "platform/WideNames.h"

#include "text/Utf8.h"

namespace zelk {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool isHighSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDBFF;
}

bool isLowSurrogate(char32_t code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

} // namespace

std::optional<std::u16string> utf16FromName(std::string_view name) {
    std::u16string wide;
    wide.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // C0 and C1 could only begin overlong forms, and F5 upwards only code points past
        // U+10FFFF, so they get length 0 like stray continuation bytes.
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        // Keeps name[i + k] below within the name when the last sequence is cut short.
        if (length == 0 || name.size() - i < length) {
            return std::nullopt;
        }
        // The shift leaves the lead's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(name[i + k]);
            if (!isContinuation(next)) {
                return std::nullopt;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms and code points past U+10FFFF are no names at all.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF) {
            return std::nullopt;
        }
        // A surrogate pair written as two surrogates would not round-trip: it is one character.
        if (isLowSurrogate(code) && !wide.empty() && isHighSurrogate(wide.back())) {
            return std::nullopt;
        }
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            code -= 0x10000;
            wide += static_cast<char16_t>(0xD800 + (code >> 10));
            wide += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            wide += static_cast<char16_t>(code);
        }
        i += length;
    }
    return wide;
}

std::string nameFromUtf16(std::u16string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        char32_t code = name[i];
        // A surrogate without its partner falls through and is encoded alone, as three bytes.
        if (isHighSurrogate(code) && i + 1 < name.size() && isLowSurrogate(name[i + 1])) {
            code = 0x10000 + ((code - 0xD800) << 10) + (name[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(out, code);
    }
    return out;
}

} // namespace zelk
