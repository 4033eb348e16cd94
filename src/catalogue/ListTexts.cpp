/*
 * Builds the lines of the car and scenery lists from a display format number. A car line is driven
 * by a short pattern that is walked character by character, either into pieces that remember their
 * source, for a display, or straight into one string. Both walks share appendGameText, so they
 * give the same characters.
 */
#include "catalogue/ListTexts.h"

#include <array>
#include <string_view>

namespace zelk {
namespace {

// Pads to at least three digits: 7 gives "007", 45 gives "045", and 1234 stays as it is.
std::string raceClassText(std::uint16_t raceClass) {
    std::string text = std::to_string(raceClass);
    if (text.size() < 3) {
        text.insert(0, 3 - text.size(), '0');
    }
    return text;
}

// Each display format's line: R the race class, C the class and model, F the folder; any other
// character stands as it is.
constexpr std::array<std::string_view, 6> kCarLines = {"C",        "R. C",  "C (F)",
                                                       "R. C (F)", "F (C)", "F"};

// A format outside 0..5 falls back to the first pattern, so the index stays inside the table.
std::string_view carLine(int displayFormat) {
    return kCarLines[displayFormat >= 1 && displayFormat <= 5 ? displayFormat : 0];
}

// F never arrives here, as both callers handle it first; as a plain character it would be copied
// as the letter.
void appendGameText(std::string& out, const CarEntry& car, char part) {
    if (part == 'R') {
        out += raceClassText(car.raceClass);
    } else if (part == 'C') {
        out += car.className;
        out += ' ';
        out += car.model;
    } else {
        out += part;
    }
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
    ListText pieces;
    for (const char part : carLine(displayFormat)) {
        if (part == 'F') {
            pieces.push_back({car.folder, TextSource::FolderName});
            continue;
        }
        // Neighbouring parts from the game's files grow one piece, and a folder name ends it.
        // Format 3, "R. C (F)", so gives three pieces: "007. Class Model (", the folder and ")".
        if (pieces.empty() || pieces.back().source != TextSource::GameFile) {
            pieces.push_back({});
        }
        appendGameText(pieces.back().text, car, part);
    }
    return pieces;
}

void appendCarListText(std::string& out, const CarEntry& car, int displayFormat) {
    for (const char part : carLine(displayFormat)) {
        if (part == 'F') {
            out += car.folder;
        } else {
            appendGameText(out, car, part);
        }
    }
}

ListText sceneryListPieces(const SceneryEntry& scenery, int displayFormat) {
    if (displayFormat == 1) {
        return {{scenery.title + " (" + scenery.engineName + ")"}};
    }
    return {{scenery.title}};
}

} // namespace zelk
