#include "settings/SettingsTarget.h"

#include <algorithm>

namespace zelk {

void OptionsSettingsTarget::setWindowWidth(int width) {
    options_.windowWidth = std::max(width, kMinimumWindowWidth);
}

void OptionsSettingsTarget::setWindowHeight(int height) {
    options_.windowHeight = std::max(height, kMinimumWindowHeight);
}

} // namespace zelk
