#include "catalogue/ListTexts.h"

namespace zelk {
namespace {

std::string raceClassText(std::uint16_t raceClass) {
    std::string text = std::to_string(raceClass);
    if (text.size() < 3) {
        text.insert(0, 3 - text.size(), '0');
    }
    return text;
}

} // namespace

std::string CarListText(const CarEntry& car, int displayFormat) {
    const std::string classModel = car.className + " " + car.model;
    switch (displayFormat) {
    case 1:
        return raceClassText(car.raceClass) + ". " + classModel;
    case 2:
        return classModel + " (" + car.folder + ")";
    case 3:
        return raceClassText(car.raceClass) + ". " + classModel + " (" + car.folder + ")";
    case 4:
        return car.folder + " (" + classModel + ")";
    case 5:
        return car.folder;
    default:
        return classModel;
    }
}

std::string SceneryDisplayText(const SceneryEntry& scenery, int displayFormat) {
    return displayFormat == 1 ? scenery.title + " (" + scenery.engineName + ")" : scenery.title;
}

} // namespace zelk
