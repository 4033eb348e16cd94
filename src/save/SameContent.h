#pragma once

#include "platform/FileSystem.h"

#include <string>

namespace zelk {

// Whether two regular files hold the same bytes: one file under two names does without a read.
// False when either is missing.
bool sameContent(FileSystem& files, const std::string& left, const std::string& right);

} // namespace zelk
