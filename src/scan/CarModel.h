#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// Single spaces separate words; a further space, or a leading one, starts a word of its own;
// a trailing space is dropped. The words are views into text.
std::vector<std::string_view> splitCarNameWords(std::string_view text);

// The car name without every word that also stands in the class name (exact comparison).
// Names come from add-on files and may hold tens of thousands of words, so the class words
// are looked up in sorted order rather than compared pairwise.
std::string computeModel(std::string_view className, std::string_view carName);

} // namespace zelk
