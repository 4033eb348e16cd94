#pragma once

#include <string>

namespace zelk::bench {

// An install's floor in the benchmark's own process: the archive unpacked where its entries
// say, folders made as met, then one sync(), as `bsdtar -xf` followed by `sync` does.
void installFloor(const std::string& archive, const std::string& into);

} // namespace zelk::bench
