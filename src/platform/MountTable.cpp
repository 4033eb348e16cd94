#include "platform/MountTable.h"

#include <array>

namespace zelk {
namespace {

// Octal escapes ("\040" for a space) as the table writes a mount point.
std::string unescaped(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && field.size() - i > 3 &&
            field.substr(i + 1, 3).find_first_not_of("01234567") == std::string_view::npos) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

bool holds(const std::string& point, const std::string& path) {
    return point == "/" || path == point || path.starts_with(point + "/");
}

} // namespace

std::optional<std::string> mountHolding(std::string_view mountInfo, const std::string& path) {
    std::optional<std::string> mount;
    std::size_t longest = 0;
    while (!mountInfo.empty()) {
        const std::size_t end = mountInfo.find('\n');
        std::string_view line = mountInfo.substr(0, end);
        mountInfo.remove_prefix(end == std::string_view::npos ? mountInfo.size() : end + 1);
        // The id, the parent's id, the device, the root within it, the mount point, ...
        std::array<std::string_view, 5> fields;
        bool whole = true;
        for (std::string_view& field : fields) {
            const std::size_t space = line.find(' ');
            if (space == std::string_view::npos && &field != &fields.back()) {
                whole = false;
                break;
            }
            field = line.substr(0, space);
            line.remove_prefix(space == std::string_view::npos ? line.size() : space + 1);
        }
        if (!whole || fields[0].empty()) {
            continue;
        }
        // The last of equally long mount points is the one mounted over the others.
        if (const std::string point = unescaped(fields[4]);
            holds(point, path) && point.size() >= longest) {
            longest = point.size();
            mount = std::string(fields[0]);
        }
    }
    return mount;
}

} // namespace zelk
