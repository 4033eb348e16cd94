#pragma once

#include <string>
#include <vector>

namespace zelk {

// Single spaces separate words; a further space, or a leading one, starts a word of its own;
// a trailing space is dropped.
std::vector<std::string> splitCarNameWords(const std::string& text);

// The car name without every word that also stands in the class name (exact comparison).
std::string computeModel(const std::string& className, const std::string& carName);

} // namespace zelk
