/*
 * Decodes the little-endian bytes of one index file into a path and a deletion time. The version
 * picks where the path starts and how many characters it may have, and that length is checked
 * against the bytes before any character is read.
 */
#include "platform/RecycleBinIndex.h"

namespace zelk {
namespace {

constexpr std::size_t kHead = 24; // the version, the item's size, the deletion time
constexpr std::size_t kVersion1Length = 260;

std::uint64_t littleEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

} // namespace

std::optional<RecycleBinIndex> parseRecycleBinIndex(std::string_view bytes) {
    // 28 bytes, so that version 2's length field can be read below.
    if (bytes.size() < kHead + 4) {
        return std::nullopt;
    }
    const std::uint64_t version = littleEndian(bytes, 0, 8);
    std::size_t at = kHead;
    std::size_t length = kVersion1Length;
    if (version == 2) {
        length = static_cast<std::size_t>(littleEndian(bytes, kHead, 4));
        at += 4;
    } else if (version != 1) {
        return std::nullopt;
    }
    // Dividing keeps a huge length from overflowing: 40 bytes of version 2 leave (40 - 28) / 2 = 6
    // characters at most.
    if (length > (bytes.size() - at) / 2) {
        return std::nullopt;
    }
    RecycleBinIndex index{{}, littleEndian(bytes, 16, 8)};
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<char16_t>(littleEndian(bytes, at + 2 * i, 2));
        if (c == u'\0') {
            break;
        }
        index.path.push_back(c);
    }
    return index;
}

} // namespace zelk
