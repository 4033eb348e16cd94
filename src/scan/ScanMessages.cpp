/*
 * Reports a missing folder to the player in a box without an icon.
 */
#include "scan/ScanMessages.h"

namespace zelk {

void reportMissingFolder(Platform& platform, const std::string& text, const std::string& caption) {
    platform.progress.close();
    platform.dialogs.messageBox(text, caption, MessageIcon::None);
}

} // namespace zelk
