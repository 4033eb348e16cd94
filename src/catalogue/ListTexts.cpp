/*
 * Builds the lines of the car and scenery lists as pieces that keep their source, so file texts
 * and folder names can be decoded apart. joinedText drops the sources and gives plain bytes.
 */
#include "catalogue/ListTexts.h"

namespace zelk {
namespace {

// Pads to three digits, so 7 gives "007" and 42 gives "042"; longer numbers stay whole.
std::string raceClassText(std::uint16_t raceClass) {
    std::string text = std::to_string(raceClass);
    if (text.size() < 3) {
        text.insert(0, 3 - text.size(), '0');
    }
    return text;
}

} // namespace

std::string joinedText(const ListText& pieces) {
    std::string text;
    for (const TextPiece& piece : pieces) {
        text += piece.text;
    }
    return text;
}

ListText carListPieces(const CarEntry& car, int displayFormat) {
    const TextPiece classModel{car.className + " " + car.model, TextSource::GameFile};
    const TextPiece folder{car.folder, TextSource::FolderName};
    switch (displayFormat) {
    case 1:
        return {{raceClassText(car.raceClass) + ". " + classModel.text}};
    case 2:
        return {{classModel.text + " ("}, folder, {")"}};
    case 3:
        // Race class 7, class "GT", model "Comet" and folder "comet_1" give "007. GT Comet
        // (comet_1)"; only the folder piece is marked as a folder name.
        return {{raceClassText(car.raceClass) + ". " + classModel.text + " ("}, folder, {")"}};
    case 4:
        return {folder, {" (" + classModel.text + ")"}};
    case 5:
        return {folder};
    // Format 0 and any value outside 1 to 5 end here.
    default:
        return {classModel};
    }
}

ListText sceneryListPieces(const SceneryEntry& scenery, int displayFormat) {
    if (displayFormat == 1) {
        return {{scenery.title + " (" + scenery.engineName + ")"}};
    }
    return {{scenery.title}};
}

} // namespace zelk
