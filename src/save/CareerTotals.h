#pragma once

#include "platform/FileSystem.h"

#include <optional>
#include <string>

namespace zelk {

// What a career file tells of the career it holds: the cars and the tracks it counts, as the
// game marks them (rows of CarsDB and TracksDB whose first cell's lowest byte is 1).
struct CareerTotals {
    int cars = 0;
    int tracks = 0;
};

// Nothing for a file that cannot be read or ends before its tables do.
std::optional<CareerTotals> careerTotals(FileSystem& files, const std::string& path);

} // namespace zelk
