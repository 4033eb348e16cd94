#include "scan/ScanMessages.h"

namespace zelk {

void showIoError(Dialogs& dialogs, const std::string& description) {
    dialogs.messageBox(description + ".", kApplicationTitle, MessageIcon::Error);
}

void reportMissingFolder(Platform& platform, const std::string& text, const std::string& caption) {
    platform.progress.close();
    platform.dialogs.messageBox(text, caption, MessageIcon::None);
}

} // namespace zelk
