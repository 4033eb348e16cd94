/*
 * Parses the settings file section by section and hands each value on as soon as its line is read.
 * readSettingsLines finds a heading and consumes lines up to the next empty one, passing options
 * to the line rules and storing profiles and presets itself. Most option lines are told apart by
 * their length and not by their key, so the parser depends on the spelling and line order that
 * formatSettingsFile produces.
 */
#include "settings/SettingsReader.h"

#include "platform/TextLines.h"
#include "settings/SettingsWriter.h"

#include <algorithm>
#include <optional>

namespace zelk {
namespace {

// The decimal number of the characters first..last (counted from 1), if all are digits.
std::optional<int> numberAt(const std::string& line, std::size_t first, std::size_t last) {
    // Positions 7 to 10 of "Width=1024" build up 1, 10, 102, 1024. The callers ask for four digits
    // at most, so value cannot overflow; a line that ends too early gives nothing.
    if (line.size() < last) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const char c = line[i - 1];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// The option rules, in their fixed order: several can apply to one line.
void applyOptionLine(const std::string& line, SettingsTarget& target) {
    const std::size_t length = line.size();
    if (length == 0) {
        return;
    }
    if (line[0] == 'W') {
        // "Width=800" has 9 characters with its digits at 7 to 9, "Width=1024" has 10 and needs 7
        // to 10; a width of fewer than three digits is ignored.
        if (const auto width = length < 10 ? numberAt(line, 7, 9) : numberAt(line, 7, 10)) {
            target.setWindowWidth(*width);
        }
    }
    if (line[0] == 'H') {
        if (const auto height = length < 11 ? numberAt(line, 8, 10) : numberAt(line, 8, 11)) {
            target.setWindowHeight(*height);
        }
    }
    const char last = line.back();
    const auto flag = [last]() -> std::optional<bool> {
        if (last == '1' || last == '0') {
            return last == '1';
        }
        return std::nullopt;
    }();
    if (length == 12 && flag) {
        target.setMaximised(*flag);
    }
    if (const auto digit = numberAt(line, length, length)) {
        if (length == 15) {
            target.setDisplayFormat(std::min(*digit, 5));
        }
        if (length == 16) {
            target.setDisplayFormat2(std::min(*digit, 1));
        }
    }
    if (length == 13 && flag) {
        target.setMakeBackups(*flag);
    }
    // "SortList=1" has 10 characters, but so has "Width=1280", which sets this flag to false as
    // well. The value of SortList stands because formatSettingsFile writes it after the sizes.
    if (length == 10 && flag) {
        target.setSortList(*flag);
    }
    if (length == 11 && flag) {
        target.setSortList2(*flag);
    }
}

// The number after "<key>=", of one to three digits; nothing for another line.
std::optional<int> managerCount(const std::string& line, const char* name) {
    const std::string key = std::string(name) + "=";
    // For a line shorter than key this unsigned difference wraps round, which does not matter
    // because starts_with is tested first. "BackupsToKeep=25" leaves 16 - 14 = 2 digits, at
    // positions 15 and 16.
    const std::size_t digits = line.size() - key.size();
    if (line.starts_with(key) && digits >= 1 && digits <= 3) {
        return numberAt(line, key.size() + 1, line.size());
    }
    return std::nullopt;
}

// "BackupsToKeep=N", N from 0 to the most there can be; "UndoSaves=N", N from 1; any other line
// changes nothing.
void applyManagerLine(const std::string& line, SettingsTarget& target) {
    if (const auto count = managerCount(line, kBackupsToKeepKey)) {
        target.setBackupsToKeep(std::min(*count, kMostBackupsToKeep));
    } else if (const auto saves = managerCount(line, kUndoSavesKey); saves && *saves > 0) {
        target.setUndoSaves(std::min(*saves, kMostUndoSaves));
    }
}

} // namespace

void readSettingsFile(FileSystem& files, const std::string& path, Catalogue& catalogue,
                      SettingsTarget& target) {
    if (files.isFile(path)) {
        readSettingsLines(TextLines(readTextLines(files, path)), catalogue, target);
    }
}

void readSettingsLines(TextLines lines, Catalogue& catalogue, SettingsTarget& target) {
    // Presets are accepted in ascending order only: "[Set2]" is ignored until "[Set1]" has been
    // read.
    int nextPreset = 1;
    while (!lines.atEnd()) {
        const std::string line = lines.next();
        // Comment lines are skipped between sections only; inside one, a "//" line would be taken
        // as an option, a profile or a member.
        if (line.starts_with("//")) {
            continue;
        }
        if (line == "[Options]") {
            for (std::string option = lines.next(); !option.empty(); option = lines.next()) {
                applyOptionLine(option, target);
            }
        } else if (line == std::string("[") + kManagerSection + "]") {
            for (std::string option = lines.next(); !option.empty(); option = lines.next()) {
                applyManagerLine(option, target);
            }
        } else if (line == "[Profiles]") {
            for (std::string name = lines.next(); !name.empty(); name = lines.next()) {
                catalogue.alertProfileNames.push_back(name);
            }
        } else if (nextPreset <= kPresetCount &&
                   line == "[Set" + std::to_string(nextPreset) + "]") {
            SelectionPreset& preset = catalogue.preset(nextPreset);
            const std::string nameLine = lines.next();
            preset.name = nameLine.size() > 5 ? nameLine.substr(5) : std::string();
            target.setPresetCaption(nextPreset, preset.name);
            preset.members.clear();
            for (std::string member = lines.next(); !member.empty(); member = lines.next()) {
                preset.members.push_back(member);
            }
            ++nextPreset;
        }
    }
}

} // namespace zelk
