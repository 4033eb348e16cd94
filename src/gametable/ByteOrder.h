#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Multi-byte numbers of the game's files. The game table file and the codecs store them lowest
// byte first; the track information file stores its lengths and counts highest byte first.
namespace zelk::byteorder {

inline std::uint8_t byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}

inline std::uint16_t littleEndian16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(byteAt(bytes, at) | byteAt(bytes, at + 1) << 8);
}

inline std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = value << 8 | byteAt(bytes, at + i);
    }
    return value;
}

inline std::uint16_t bigEndian16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(byteAt(bytes, at) << 8 | byteAt(bytes, at + 1));
}

inline void putLittleEndian16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFFu);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

inline void putLittleEndian32(char* bytes, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
}

inline std::string littleEndian32Bytes(std::uint32_t value) {
    std::string bytes(4, '\0');
    putLittleEndian32(bytes.data(), value);
    return bytes;
}

} // namespace zelk::byteorder
