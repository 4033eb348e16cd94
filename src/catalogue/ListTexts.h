#pragma once

#include "catalogue/CarEntry.h"
#include "catalogue/SceneryEntry.h"

#include <string>
#include <vector>

namespace zelk {

// The car's line in the car list under display format 0..5 (see RGDisplay's items).
std::string CarListText(const CarEntry& car, int displayFormat);

// The scenery's line in the scenery list: 0 "Title", 1 "Title (Folder)" with the engine name.
std::string SceneryDisplayText(const SceneryEntry& scenery, int displayFormat);

} // namespace zelk
