#include "platform/Dialogs.h"

namespace zelk {

void showIoError(Dialogs& dialogs, const std::string& description) {
    dialogs.messageBox(description + ".", kApplicationTitle, MessageIcon::Error);
}

} // namespace zelk
