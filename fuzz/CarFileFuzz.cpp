// The car file scan, and the car model rule: it equals the plain definition (every car-name
// word that no class word equals, compared pairwise) on every input.
#include "FuzzSupport.h"
#include "platform/IoError.h"
#include "scan/CarModel.h"
#include "scan/CarScan.h"

#include <algorithm>

namespace {

std::string pairwiseModel(const std::string& className, const std::string& carName) {
    const std::vector<std::string_view> classWords = zelk::splitCarNameWords(className);
    std::string model;
    for (const std::string_view word : zelk::splitCarNameWords(carName)) {
        if (std::none_of(classWords.begin(), classWords.end(),
                         [word](std::string_view c) { return c == word; })) {
            model.append(word).append(" ");
        }
    }
    if (!model.empty()) {
        model.pop_back();
    }
    return model;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelk;
    const std::string path = fuzz::writeInput("EditCar.car", data, size);
    FileSystem files;
    CarEntry car;
    try {
        ScanCAR(files, path, car);
    } catch (const IoError&) {
        // Reported to the user; the values read so far stay.
    }
    // The model of the file's own bytes, split in two, tries the rule on every input.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t half = text.size() / 2;
    fuzz::require(computeModel(text.substr(0, half), text.substr(half)) ==
                      pairwiseModel(text.substr(0, half), text.substr(half)),
                  "the model rule matches its plain definition");
    return 0;
}
