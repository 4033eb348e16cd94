#pragma once

#include "catalogue/CarEntry.h"
#include "catalogue/SceneryEntry.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace zelk {

// The car's line in the car list under display format 0..5 (see RGDisplay's items).
std::string CarListText(const CarEntry& car, int displayFormat);

// The scenery's line in the scenery list: 0 "Title", 1 "Title (Folder)" with the engine name.
std::string SceneryDisplayText(const SceneryEntry& scenery, int displayFormat);

// Finds the first line, from the top, whose text is identical to a given text: what a list
// line is tied to its catalogue entry by, without comparing every line for every entry.
class FirstLineIndex {
public:
    explicit FirstLineIndex(const std::vector<std::string>& lines);
    // Position of the first identical line, or -1.
    int find(const std::string& text) const;

private:
    std::unordered_map<std::string, int> first_;
};

} // namespace zelk
