#include "save/SaveJournal.h"

#include "catalogue/GameFolders.h"
#include "platform/TextLines.h"
#include "settings/SettingsReader.h"
#include "settings/SettingsWriter.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <unordered_set>

namespace zelk {
namespace {

// A record of an older version, which listed only the installed cars and ticked sceneries, has
// another title: it holds no choices this version can complete.
constexpr const char* kJournalTitle =
    "ZELK Manager is saving the selection of this game folder, every car and scenery listed. "
    "When this file stays behind, the save was cut short: start the manager to complete it.";
constexpr const char* kLineEnd = "\r\n";

// A name with a line break cannot stand on a line of its own; its item keeps its place.
bool fitsOnALine(const std::string& name) {
    return name.find_first_of("\r\n") == std::string::npos;
}

// The names up to the next blank line.
std::unordered_set<std::string> block(TextLines& lines) {
    std::unordered_set<std::string> names;
    for (std::string name = lines.next(); !name.empty(); name = lines.next()) {
        names.insert(name);
    }
    return names;
}

} // namespace

std::string formatSaveJournal(const Catalogue& catalogue) {
    std::string journal = std::string(kJournalTitle) + kLineEnd;
    for (const bool installed : {true, false}) {
        for (const CarEntry& car : catalogue.cars) {
            if (car.enabled == installed && fitsOnALine(car.folder)) {
                journal += car.folder + kLineEnd;
            }
        }
        journal += kLineEnd;
    }
    for (const bool ticked : {true, false}) {
        for (const SceneryEntry& scenery : catalogue.sceneries) {
            if (scenery.ticked == ticked && fitsOnALine(scenery.folderName)) {
                journal += scenery.folderName + kLineEnd;
            }
        }
        journal += kLineEnd;
    }
    return journal + formatSettingsFile(catalogue);
}

std::optional<std::vector<std::string>> readSaveJournal(FileSystem& files,
                                                        const std::string& gameRoot) {
    const std::string record = files.lookup(gameRoot, names::kSaveInProgressFile);
    if (!files.isFile(record)) {
        return std::nullopt;
    }
    std::vector<std::string> lines = readTextLines(files, record);
    if (lines.empty() || lines.front() != kJournalTitle) {
        return std::nullopt;
    }
    return lines;
}

void applySaveJournal(const std::vector<std::string>& journal, Catalogue& catalogue,
                      SettingsTarget& target) {
    TextLines lines(journal);
    lines.next(); // the title
    // An add-on the journal does not name came after it (an install, a copy by hand): it stays
    // as the start found it.
    const auto installed = block(lines);
    const auto parked = block(lines);
    for (CarEntry& car : catalogue.cars) {
        car.enabled =
            installed.contains(car.folder) || (car.enabled && !parked.contains(car.folder));
    }
    const auto registered = block(lines);
    const auto unregistered = block(lines);
    for (SceneryEntry& scenery : catalogue.sceneries) {
        scenery.ticked = registered.contains(scenery.folderName) ||
                         (scenery.ticked && !unregistered.contains(scenery.folderName));
    }
    catalogue.alertProfileNames.clear();
    readSettingsLines(std::move(lines), catalogue, target);
    // Ticked as the start-up ticks them from the settings file.
    for (ProfileEntry& profile : catalogue.profiles) {
        profile.ticked = std::any_of(
            catalogue.alertProfileNames.begin(), catalogue.alertProfileNames.end(),
            [&](const std::string& name) { return equalsIgnoringAsciiCase(name, profile.folder); });
    }
}

} // namespace zelk
