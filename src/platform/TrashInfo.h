#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// The note freedesktop.org's trash keeps beside each item, under info/<name>.trashinfo: where
// the item came from and when. Wine keeps its Recycle Bin the same way.
struct TrashInfo {
    std::string path;      // absolute, decoded
    std::string deletedAt; // "YYYY-MM-DDThh:mm:ss", local time: newer items sort after
};

// The note's text for an item that came from the absolute path at deletedAt.
std::string trashInfoText(const std::string& path, const std::string& deletedAt);

// Nothing for a text that is no such note, or names no path.
std::optional<TrashInfo> parseTrashInfo(std::string_view text);

// A note larger than this is no note of an item: it is not read.
inline constexpr std::size_t kLargestTrashInfo = 64 * 1024;

} // namespace zelk
