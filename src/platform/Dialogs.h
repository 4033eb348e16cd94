#pragma once

#include <string>

namespace zelk {

enum class MessageIcon { None, Warning, Error };

// Modal message boxes with an OK button. Texts are the game's bytes (Windows-1252).
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void messageBox(const std::string& text, const std::string& caption,
                            MessageIcon icon) = 0;
};

} // namespace zelk
