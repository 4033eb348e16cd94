#pragma once

#include "catalogue/CarEntry.h"
#include "catalogue/SceneryEntry.h"

#include <string>
#include <vector>

namespace zelk {

// Where a piece of a list line comes from. The game's files hold Windows-1252 texts; folder
// names are what the disk gives, UTF-8 on Linux disks. One line can hold both, so a display
// decodes each piece by its own source.
enum class TextSource { GameFile, FolderName };

struct TextPiece {
    std::string text;
    TextSource source = TextSource::GameFile;
};

using ListText = std::vector<TextPiece>;

std::string joinedText(const ListText& pieces);

// The car's line in the car list under display format 0..5 (see RGDisplay's items).
ListText carListPieces(const CarEntry& car, int displayFormat);
// The same line as one text, appended to out: a report writes thousands.
void appendCarListText(std::string& out, const CarEntry& car, int displayFormat);
inline std::string CarListText(const CarEntry& car, int displayFormat) {
    std::string text;
    appendCarListText(text, car, displayFormat);
    return text;
}

// The scenery's line in the scenery list: 0 "Title", 1 "Title (Folder)" with the engine name.
ListText sceneryListPieces(const SceneryEntry& scenery, int displayFormat);
inline std::string SceneryDisplayText(const SceneryEntry& scenery, int displayFormat) {
    return joinedText(sceneryListPieces(scenery, displayFormat));
}

// The note of a line set aside with "Remove…".
inline constexpr const char* kSetAsideNote =
    "Set aside: the next save moves this folder to the trash, and Undo brings it back. "
    "Choosing Remove again keeps it.";

} // namespace zelk
