#pragma once

#include <string>
#include <vector>

namespace zelk {

// The pieces both reviews (of a save and of an undo) are made of.

// A heading with the count, then one indented line per name; nothing for no names.
void listNames(std::string& text, const std::string& heading,
               const std::vector<std::string>& names);

} // namespace zelk
