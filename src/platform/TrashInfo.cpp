/*
 * Writes and reads the trash's note of an item. The path is percent-encoded on the way out and
 * decoded on the way in, while the deletion date passes through unchanged in both directions.
 */
#include "platform/TrashInfo.h"

namespace zelk {
namespace {

constexpr std::string_view kHeader = "[Trash Info]";

std::string percentEncoded(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // Unsigned, since a negative char would give a wrong index into kHex below.
        const auto byte = static_cast<unsigned char>(c);
        // '%' and the line feed are not plain, so a path stays on one line and decodes to the same
        // bytes: "a b%" becomes "a%20b%25".
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '_' ||
                           c == '.' || c == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Other programs escape other sets of bytes: any "%XY" is one byte, anything else stands as it is.
std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie within the text; a cut-off "%4" at the end is kept as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

std::string trashInfoText(const std::string& path, const std::string& deletedAt) {
    return std::string(kHeader) + "\nPath=" + percentEncoded(path) + "\nDeletionDate=" + deletedAt +
           "\n";
}

std::optional<TrashInfo> parseTrashInfo(std::string_view text) {
    TrashInfo info;
    bool inHeader = false;
    bool sawHeader = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.starts_with('[')) {
            // Another group's heading switches this off again, so a Path= under it is ignored.
            // sawHeader stays set once the right heading was met.
            inHeader = line == kHeader;
            sawHeader = sawHeader || inHeader;
        } else if (inHeader && line.starts_with("Path=")) {
            // When a key is repeated, the last one wins.
            info.path = percentDecoded(line.substr(5));
        } else if (inHeader && line.starts_with("DeletionDate=")) {
            info.deletedAt = line.substr(13);
        }
    }
    // A relative or absent path is refused, but a missing date is not: deletedAt is then empty and
    // sorts before every dated item.
    if (!sawHeader || !info.path.starts_with('/')) {
        return std::nullopt;
    }
    return info;
}

} // namespace zelk
