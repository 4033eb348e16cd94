#pragma once

#include "platform/IoError.h"

#include <optional>
#include <string>
#include <string_view>

namespace zelk::windows {

// The UTF-16 path of a name the program keeps; an IoError for a name Windows cannot hold.
std::wstring widePath(const std::string& path);
// The same, or nothing for a name Windows cannot hold, where such a name simply is not there.
std::optional<std::wstring> wideIfHeld(const std::string& path);
std::string nameFromWide(std::wstring_view name);
// The failure GetLastError() holds, described by the system in the user's language.
IoError lastError(const std::string& path);
IoError errorFromCode(unsigned long code, const std::string& path);
// File times count 100 ns from 1601; file stamps count nanoseconds from 1970.
inline constexpr long long kFileTimeAt1970 = 116'444'736'000'000'000;

} // namespace zelk::windows
