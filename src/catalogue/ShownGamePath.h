#pragma once

#include <algorithm>
#include <string>

namespace zelk {

// The two places of the cars, below the game folder.
inline constexpr const char* kInstalledCarsPath = "QX-EditCars";
inline constexpr const char* kParkedCarsPath = "QX-EditCars/bak";

// A path relative to the game folder ("/" between names) as the player's system writes paths:
// "FrontEnd\QX.ds" on Windows, "FrontEnd/QX.ds" elsewhere, where the game folder is reached
// through a Linux path.
inline std::string shownGamePath(std::string relative) {
#ifdef _WIN32
    std::replace(relative.begin(), relative.end(), '/', '\\');
#endif
    return relative;
}

} // namespace zelk
