#pragma once

#include <string>
#include <string_view>

namespace zelk {

// The code page an archive's names are in where they are not UTF-8: zip archives name their
// entries in the DOS code page unless they mark them as UTF-8; other archives made on Windows
// carry the names as the game's own code page gave them.
enum class NameCodePage { Dos437, Windows1252 };

bool isValidUtf8(std::string_view bytes);

// The name as UTF-8, as Linux disks name files: bytes that form UTF-8 stay as they are, others
// are decoded from the code page.
std::string entryNameAsUtf8(std::string_view bytes, NameCodePage codePage);

} // namespace zelk
