#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// What a $I file of the Windows Recycle Bin says of the $R item beside it: the full path it came
// from and when it was deleted (a file time). Version 1 (Vista to 8.1) keeps the path in 260
// characters, version 2 (10 and later) gives its length first.
struct RecycleBinIndex {
    std::u16string path;
    std::uint64_t deletedAt = 0;
};

// Nothing for bytes of another version, or too short for what they say they hold.
std::optional<RecycleBinIndex> parseRecycleBinIndex(std::string_view bytes);

} // namespace zelk
