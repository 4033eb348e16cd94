#pragma once

#include "platform/Platform.h"

#include <string>

namespace zelk {

inline constexpr const char* kApplicationTitle = "ZELK Manager";

// The box every input/output failure gets: the platform's description and a full stop.
void showIoError(Dialogs& dialogs, const std::string& description);

// Closes the progress window first, so that the stay-on-top window does not cover the box.
void reportMissingFolder(Platform& platform, const std::string& text, const std::string& caption);

} // namespace zelk
