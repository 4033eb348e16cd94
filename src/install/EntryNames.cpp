/*
 * Turns the raw bytes of an entry's name into UTF-8. The strict check decides first, and only a
 * name that fails it is decoded byte by byte from the given code page, so decoding itself cannot
 * fail.
 */
#include "install/EntryNames.h"

#include "text/CodePages.h"
#include "text/Utf8.h"

#include <cstdint>

namespace zelk {

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        std::uint32_t least = 0; // the smallest code point of that length: no overlong forms
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            least = 0x10000;
        } else {
            return false;
        }
        if (bytes.size() - i < length) {
            return false;
        }
        // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for lengths 2, 3 and 4. C3 A9
        // gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        std::uint32_t code = lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // E0 9F BF decodes to 0x7FF, below the 0x800 that three bytes need, and is refused; so are
        // ED A0 80, the surrogate 0xD800, and anything past U+10FFFF.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string entryNameAsUtf8(std::string_view bytes, NameCodePage codePage) {
    if (isValidUtf8(bytes)) {
        return std::string(bytes);
    }
    const auto& high = codePage == NameCodePage::Dos437 ? kDos437High : kWindows1252High;
    std::string name;
    name.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        appendUtf8(name, byte < 0x80 ? char16_t{byte} : high[byte - 0x80]);
    }
    return name;
}

} // namespace zelk
