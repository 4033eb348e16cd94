#pragma once

#include "platform/Dialogs.h"

namespace zelk::ui {

// Application-modal message boxes without an owner window.
class QtDialogs : public Dialogs {
public:
    void messageBox(const std::string& text, const std::string& caption, MessageIcon icon) override;
};

} // namespace zelk::ui
