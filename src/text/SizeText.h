/*
 * Formats a byte count in steps of 1024, with one decimal below 10 units and none from there on:
 * 1536 gives "1.5 KB" and 20480 gives "20 KB".
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

namespace zelk {

// "512 bytes", "5 KB", "1.2 MB", "3.4 GB": sizes as the player reads them.
inline std::string sizeText(std::uint64_t bytes) {
    if (bytes < 1024) {
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    }
    static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB"};
    double size = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // The second test stops at TB, so larger sizes stay in that unit.
    while (size >= 1024 && unit + 1 < std::size(kUnits)) {
        size /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, size < 10 ? "%.1f %s" : "%.0f %s", size, kUnits[unit]);
    return text;
}

} // namespace zelk
