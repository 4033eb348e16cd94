#pragma once

#include "text/AsciiCase.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Names within a folder, shared by the file system's look-ups, writes and moves.
namespace zelk::folder_names {

// The folder of path ("." for a bare name) and its last name.
std::string parentOf(const std::string& path);
std::string nameOf(const std::string& path);

// Puts items in the game's listing order by their names.
template <typename Item, typename Name> void sortAsListed(std::vector<Item>& items, Name name) {
    std::vector<std::pair<std::string, std::size_t>> keys; // upper-cased name, position
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        keys.emplace_back(toAsciiUpper(name(items[i])), i);
    }
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (const int order = a.first.compare(b.first); order != 0) {
            return order < 0;
        }
        return name(items[a.second]) < name(items[b.second]);
    });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const auto& key : keys) {
        sorted.push_back(std::move(items[key.second]));
    }
    items = std::move(sorted);
}

// The names in dir in the game's listing order; none for a folder that cannot be listed.
std::vector<std::string> entryNames(const std::string& dir);

} // namespace zelk::folder_names
