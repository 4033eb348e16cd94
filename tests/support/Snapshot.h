#pragma once

#include <map>
#include <string>

namespace zelk::fixtures {

// Every regular file below a folder: its path there, as the disk lists it, and its content.
using Snapshot = std::map<std::string, std::string>;
Snapshot snapshot(const std::string& root);

} // namespace zelk::fixtures
