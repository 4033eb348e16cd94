/*
 * Raises window sizes to the minimum before storing them, so a smaller width becomes
 * kMinimumWindowWidth.
 */
#include "settings/SettingsTarget.h"

#include <algorithm>

namespace zelk {

void CatalogueSettingsTarget::setWindowWidth(int width) {
    options_.windowWidth = std::max(width, kMinimumWindowWidth);
}

void CatalogueSettingsTarget::setWindowHeight(int height) {
    options_.windowHeight = std::max(height, kMinimumWindowHeight);
}

} // namespace zelk
