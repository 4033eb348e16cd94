#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// The one conversion between the names the program keeps (bytes) and the UTF-16 names of
// Windows. Names are UTF-8, as ntfs-3g shows the same disk under Linux, so a catalogue, a
// journal or a preset reads the same on both systems. Windows allows names that are not valid
// UTF-16 (a lone surrogate); those take the generalised form of UTF-8 that encodes surrogates
// one by one (WTF-8), so every name on the disk round-trips unchanged.

// Nothing when the bytes are neither UTF-8 nor that generalised form: such a name cannot exist
// on Windows.
std::optional<std::u16string> utf16FromName(std::string_view name);
std::string nameFromUtf16(std::u16string_view name);

} // namespace zelk
