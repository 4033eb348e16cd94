#pragma once

#include "catalogue/ListTexts.h"

#include <QString>
#include <string>
#include <string_view>

namespace zelk::ui {

// The one place where bytes become text on screen. Names from the disk and what the user typed:
// bytes that form valid UTF-8 are read as UTF-8 (Linux names), all others as Windows-1252.
QString toDisplay(std::string_view bytes);

// A text of the game's files, always Windows-1252, even where its bytes happen to be UTF-8.
QString fromGameText(std::string_view bytes);

// A list line, each piece decoded by its own source.
QString toDisplay(const ListText& pieces);

// What the user typed, as the bytes the program keeps: UTF-8, which toDisplay shows as typed.
std::string fromDisplay(const QString& text);

// Line breaks of a message in any of the game's orders (CR LF, LF CR) as single breaks.
QString toDisplayMessage(std::string_view bytes);

} // namespace zelk::ui
