#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zelk::ui {

// The one place where bytes become text on screen: folder names come as UTF-8 from the file
// system, texts of game files as Windows-1252. A list line can hold both, so bytes that form
// valid UTF-8 are read as UTF-8 and all others as Windows-1252.
QString toDisplay(std::string_view bytes);

// What the user typed, as the bytes the program keeps: UTF-8, which toDisplay shows as typed.
std::string fromDisplay(const QString& text);

// Line breaks of a message in any of the game's orders (CR LF, LF CR) as single breaks.
QString toDisplayMessage(std::string_view bytes);

} // namespace zelk::ui
