#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// The mount that holds an absolute path, by its id in a Linux mount table as
// /proc/self/mountinfo gives it: two paths of one mount can be renamed into each other, two of
// different mounts cannot. Nothing when the table holds no mount of the path.
std::optional<std::string> mountHolding(std::string_view mountInfo, const std::string& path);

// A mount table larger than this is not read further.
inline constexpr std::size_t kLargestMountTable = 16 * 1024 * 1024;

} // namespace zelk
