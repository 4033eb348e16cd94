#pragma once

#include "platform/Platform.h"

#include <string>

namespace zelk {

// Closes the progress window first, so that the stay-on-top window does not cover the box.
void reportMissingFolder(Platform& platform, const std::string& text, const std::string& caption);

} // namespace zelk
