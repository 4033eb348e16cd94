#include "scan/CarModel.h"

#include <algorithm>

namespace zelk {

std::vector<std::string> splitCarNameWords(const std::string& text) {
    std::vector<std::string> words;
    if (text.empty()) {
        return words;
    }
    words.emplace_back();
    std::size_t p = 0;
    while (true) {
        words.back() += text[p];
        ++p;
        if (p < text.size() && text[p] != ' ') {
            continue;
        }
        ++p; // the separating space is dropped
        if (p >= text.size()) {
            return words;
        }
        words.emplace_back();
    }
}

std::string computeModel(const std::string& className, const std::string& carName) {
    const std::vector<std::string> classWords = splitCarNameWords(className);
    std::string model;
    for (const std::string& word : splitCarNameWords(carName)) {
        if (std::find(classWords.begin(), classWords.end(), word) == classWords.end()) {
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
