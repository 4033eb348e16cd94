#include "scan/CarModel.h"

#include <algorithm>

namespace zelk {

std::vector<std::string_view> splitCarNameWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        // A word takes its first byte whatever it is, then runs up to the next space.
        std::size_t end = text.find(' ', start + 1);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        words.push_back(text.substr(start, end - start));
        start = end + 1; // the separating space is dropped
    }
    return words;
}

std::string computeModel(std::string_view className, std::string_view carName) {
    std::vector<std::string_view> classWords = splitCarNameWords(className);
    std::sort(classWords.begin(), classWords.end());
    std::string model;
    for (const std::string_view word : splitCarNameWords(carName)) {
        if (!std::binary_search(classWords.begin(), classWords.end(), word)) {
            model += word;
            model += ' ';
        }
    }
    if (!model.empty()) {
        model.pop_back();
    }
    return model;
}

} // namespace zelk
