/*
 * Turns what the undo folder notes into text and back: the undo record, what the last step left,
 * the front ends written and the stamped backups made. A whole text opens with a fixed title, then
 * holds one line per item, a key with its tab-separated fields. The parsers pass readLines a
 * callback that judges each line, and return a value only when the reading as a whole succeeded.
 * In an undo record the generation must stand before the file lines, because the kept names are
 * checked against it.
 */
#include "save/UndoRecord.h"

#include "save/RecordLines.h"

#include <array>
#include <charconv>
#include <string_view>

namespace zelk {
namespace {

using namespace recordlines;

// The title is how a parser knows its kind of file, so a change of wording makes the files already
// written unreadable unless the old wording stays accepted, as kOlderRecordTitle does for records.
constexpr const char* kRecordTitle =
    "ZELK Manager keeps here what one save (or an undo, a redo, a career restore) replaced, so "
    "that it can be taken back; history.txt lists the steps it can undo and redo.";
// The title of the one record older versions kept, which reads the same.
constexpr const char* kOlderRecordTitle =
    "ZELK Manager keeps here what the last save replaced, so that it can be undone. Undo it in "
    "the manager or with qxm undo; the next save replaces it.";

// A first line that is neither title gets the current one, so the comparison with it then fails.
const char* recordTitleOf(std::string_view first) {
    return first == kOlderRecordTitle ? kOlderRecordTitle : kRecordTitle;
}
constexpr const char* kAfterTitle = "ZELK Manager: what the last save left, to tell changes since.";
constexpr const char* kMadeTitle =
    "ZELK Manager: the stamped backups its saves made, oldest first. A limit on backups takes "
    "only these.";
constexpr const char* kWrittenTitle =
    "ZELK Manager: the front ends its saves wrote (size, FNV-1a hash), to tell a game update.";

// A kept file's name: the generation, "-", a counter, ".kept".
bool isKeptName(std::string_view name, std::uint64_t generation) {
    // For generation 12 the prefix is "12-", so "12-3.kept" leaves 9 - 3 - 5 = 1 character, the
    // counter "3". Prefix and ending cannot overlap, as the prefix has no dot, so the length never
    // goes below zero.
    const std::string prefix = std::to_string(generation) + "-";
    if (!name.starts_with(prefix) || !name.ends_with(".kept")) {
        return false;
    }
    unsigned counter = 0;
    return readNumber(name.substr(prefix.size(), name.size() - prefix.size() - 5), counter);
}

// A career restore is written as the single word "restore", while the player reads "career
// restore" from recordedCommandName. The other commands use the same word in both.
const char* madeByName(RecordedCommand command) {
    return command == RecordedCommand::CareerRestore ? "restore" : recordedCommandName(command);
}

// Compares with what madeByName writes, so reading and writing share one set of words. A command
// left out of this list could be written but not read back.
std::optional<RecordedCommand> madeByCommand(std::string_view name) {
    for (const RecordedCommand command : {RecordedCommand::Save, RecordedCommand::Undo,
                                          RecordedCommand::Redo, RecordedCommand::CareerRestore}) {
        if (name == madeByName(command)) {
            return command;
        }
    }
    return std::nullopt;
}

// The lists of a step's summary by the word that names them on a "did" line.
template <typename Summary> auto stepLists(Summary& step) {
    return std::array{
        std::pair{"installed", &step.installed},   std::pair{"parked", &step.parked},
        std::pair{"registered", &step.registered}, std::pair{"unregistered", &step.unregistered},
        std::pair{"updated", &step.profiles},      std::pair{"aside", &step.setAside}};
}

void addStep(std::string& text, const StepSummary& step) {
    addLine(text, {"step", madeByName(step.command), step.when});
    for (const auto& [word, names] : stepLists(step)) {
        for (const std::string& name : *names) {
            // A name that cannot stand on one line is left out of the summary only; the lists that
            // the undo works from are written elsewhere.
            if (fitsOnALine(name)) {
                addLine(text, {"did", word, name});
            }
        }
    }
}

// "step\t<save|restore>\t<when>", once, before the "did\t<list>\t<name>" lines.
bool readStepLine(UndoRecord& record, std::string_view key, std::string_view rest) {
    std::string_view word;
    if (!takeField(rest, word)) {
        return false;
    }
    if (key == "step") {
        const std::optional<RecordedCommand> command = madeByCommand(word);
        // A second step line is refused, and so are "undo" and "redo": madeByCommand knows them,
        // but a summary names the step that they take back or forward.
        if (record.step || !command ||
            (*command != RecordedCommand::Save && *command != RecordedCommand::CareerRestore)) {
            return false;
        }
        record.step = StepSummary{*command, std::string(rest), {}, {}, {}, {}, {}, {}};
        return true;
    }
    // The lists belong to the summary that the step line creates, so a did line before it has
    // nowhere to go.
    if (!record.step || rest.empty()) {
        return false;
    }
    for (const auto& [name, names] : stepLists(*record.step)) {
        if (word == name) {
            names->emplace_back(rest);
            return true;
        }
    }
    return false;
}

} // namespace

std::string relativeToGame(const std::string& gameRoot, const std::string& path) {
    // The slash belongs to the prefix: with the game in "/g/zelk", "/g/zelk/cars/a" gives
    // "cars/a", while "/g/zelk2/a" and the game folder itself give an empty text.
    const std::string prefix = gameRoot + "/";
    return path.starts_with(prefix) ? path.substr(prefix.size()) : std::string();
}

bool isPlainRelativePath(const std::string& path) {
    // The length 3 is given because the last of the characters is a zero byte, at which a plain C
    // string would end.
    if (path.empty() || path.find_first_of(std::string_view("\\:\0", 3)) != std::string::npos) {
        return false;
    }
    std::string_view rest = path;
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        // An empty name covers a leading, trailing or doubled slash. "cars/../x" passes "cars" and
        // is refused at "..", even though it would end inside the game folder.
        if (name.empty() || name == "." || name == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        rest.remove_prefix(slash + 1);
    }
}

const char* recordedCommandName(RecordedCommand command) {
    switch (command) {
    case RecordedCommand::Undo:
        return "undo";
    case RecordedCommand::Redo:
        return "redo";
    case RecordedCommand::CareerRestore:
        return "career restore";
    case RecordedCommand::Save:
        break;
    }
    return "save";
}

std::string formatUndoRecord(const UndoRecord& record) {
    std::string text = std::string(kRecordTitle) + kLineEnd;
    // Written ahead of the file lines, which parseUndoRecord refuses until it has a generation.
    addLine(text, {"generation", std::to_string(record.generation)});
    addLine(text, {"saved", record.savedAt});
    // A save's record says nothing of it, and reads as every earlier version wrote it.
    if (record.command != RecordedCommand::Save) {
        addLine(text, {"made by", madeByName(record.command)});
    }
    addNames(text, "installed", record.installedCars);
    addNames(text, "parked", record.parkedCars);
    addNames(text, "registered", record.registeredSceneries);
    for (const KeptFile& file : record.files) {
        // The kept name comes first and may be empty, for a file that did not exist; the path is
        // then whatever remains of the line.
        addLine(text, {"file", file.kept, file.path});
    }
    for (const std::string& folder : record.backupFolders) {
        addLine(text, {"backups", folder});
    }
    for (const std::string& backup : record.backupsBefore) {
        addLine(text, {"had", backup});
    }
    for (const std::string& folder : record.trashed) {
        addLine(text, {"trashed", folder});
    }
    for (const std::string& folder : record.untrashed) {
        addLine(text, {"untrashed", folder});
    }
    if (record.step) {
        addStep(text, *record.step);
    }
    return text;
}

std::optional<UndoRecord> parseUndoRecord(const std::vector<std::string>& lines) {
    UndoRecord record;
    bool numbered = false;
    // The first line chooses which title to expect, so records with the older title are read by
    // the same code. Without the test for no lines, front() would be undefined.
    const bool read = readLines(
        lines, recordTitleOf(lines.empty() ? "" : lines.front()),
        [&](std::string_view key, std::string_view rest) {
            const std::string value(rest);
            if (key == "generation") {
                numbered = readNumber(rest, record.generation);
                return numbered;
            }
            if (key == "saved") {
                record.savedAt = value;
            } else if (key == "made by") {
                const std::optional<RecordedCommand> command = madeByCommand(value);
                record.command = command.value_or(RecordedCommand::Save);
                // An unknown word is refused, and so is "save", since formatUndoRecord leaves the
                // line out for a save.
                return command.has_value() && record.command != RecordedCommand::Save;
            } else if (key == "step" || key == "did") {
                return readStepLine(record, key, rest);
            } else if (key == "installed" || key == "parked" || key == "registered") {
                auto& names = key == "installed" ? record.installedCars
                              : key == "parked"  ? record.parkedCars
                                                 : record.registeredSceneries;
                names.push_back(value);
                // Cars are named by their folder alone, so a slash is refused; a scenery's name is
                // not held to that.
                return key == "registered" || value.find('/') == std::string::npos;
            } else if (key == "file") {
                std::string_view kept;
                // takeField moves rest on to the path, so it has to run before the path is
                // checked. With generation 12 a kept name "11-3.kept" is refused, as it belongs to
                // another record.
                if (!numbered || !takeField(rest, kept) ||
                    !isPlainRelativePath(std::string(rest)) ||
                    (!kept.empty() && !isKeptName(kept, record.generation))) {
                    return false;
                }
                record.files.push_back({std::string(rest), std::string(kept)});
            } else if (key == "backups" || key == "had" || key == "trashed" || key == "untrashed") {
                if (!isPlainRelativePath(value)) {
                    return false;
                }
                if (key == "backups") {
                    record.backupFolders.push_back(value);
                } else if (key == "had") {
                    record.backupsBefore.insert(value);
                } else {
                    (key == "trashed" ? record.trashed : record.untrashed).push_back(value);
                }
            } else {
                return false;
            }
            return !value.empty() || key == "saved";
        });
    // A text with the right title but no generation is no record either.
    if (!read || !numbered) {
        return std::nullopt;
    }
    return record;
}

std::vector<std::string> recordedPaths(std::string_view text) {
    std::vector<std::string> paths;
    // Only the start of the text is compared, without splitting it into lines.
    if (!text.starts_with(recordTitleOf(text.substr(0, text.find_first_of("\r\n"))))) {
        return paths;
    }
    // The leading line break ties the match to the start of a line, after "\r\n" as well as "\n",
    // so "file" inside a name is not taken for a key.
    constexpr std::string_view key = "\nfile\t";
    for (std::size_t at = text.find(key); at != std::string_view::npos;
         at = text.find(key, at + 1)) {
        std::string_view rest = text.substr(at + key.size());
        rest = rest.substr(0, rest.find_first_of("\r\n"));
        std::string_view kept;
        // A line that does not fit is passed over and the rest still count, whereas
        // parseUndoRecord gives up the whole record. The kept name is not checked here.
        if (takeField(rest, kept) && isPlainRelativePath(std::string(rest))) {
            paths.emplace_back(rest);
        }
    }
    return paths;
}

StepSummary UndoRecord::summary() const {
    if (step) {
        return *step;
    }
    StepSummary older;
    // Without a step of its own, a record made by an undo or redo counts as a save too. The lists
    // stay empty, as such a record does not tell them.
    older.command = command == RecordedCommand::CareerRestore ? RecordedCommand::CareerRestore
                                                              : RecordedCommand::Save;
    older.when = savedAt;
    return older;
}

void addAfterLines(std::string& text, const AfterSave& after) {
    // The key is "left" here but "generation" in the older separate file; parseAfterSave
    // translates it, so readAfterLine serves both.
    addLine(text, {"left", std::to_string(after.generation)});
    addNames(text, "registered", after.registeredSceneries);
    for (const auto& [path, stamp] : after.stamps) {
        addStampLine(text, "stamp", path, stamp);
    }
}

bool readAfterLine(AfterSave& after, std::string_view key, std::string_view rest) {
    if (key == "left") {
        return readNumber(rest, after.generation);
    }
    if (key == "registered") {
        after.registeredSceneries.emplace_back(rest);
        return true;
    }
    std::string path;
    native::FileStamp stamp;
    if (key != "stamp" || !readStampLine(rest, path, stamp)) {
        return false;
    }
    // A path named twice keeps its last stamp.
    after.stamps[path] = stamp;
    return true;
}

std::optional<AfterSave> parseAfterSave(const std::vector<std::string>& lines) {
    AfterSave after;
    const bool read =
        readLines(lines, kAfterTitle, [&](std::string_view key, std::string_view rest) {
            return readAfterLine(after, key == "generation" ? "left" : key, rest);
        });
    return read ? std::optional(after) : std::nullopt;
}

std::string formatWrittenFrontEnds(const WrittenFrontEnds& written) {
    std::string text = std::string(kWrittenTitle) + kLineEnd;
    for (const auto& [path, digests] : written) {
        for (const FileDigest& digest : digests) {
            char hash[17];
            // Sixteen places hold any 64-bit value in base 16. to_chars writes no closing zero, so
            // the end it returns bounds the text: 255 becomes "ff".
            const auto end = std::to_chars(hash, hash + 16, digest.hash, 16).ptr;
            addLine(text,
                    {"written", std::to_string(digest.size), std::string_view(hash, end), path});
        }
    }
    return text;
}

std::optional<WrittenFrontEnds> parseWrittenFrontEnds(const std::vector<std::string>& lines) {
    WrittenFrontEnds written;
    const bool read =
        readLines(lines, kWrittenTitle, [&](std::string_view key, std::string_view rest) {
            std::string_view size;
            std::string_view hash;
            FileDigest digest;
            if (key != "written" || !takeField(rest, size) || !takeField(rest, hash) ||
                !readNumber(size, digest.size) || !isPlainRelativePath(std::string(rest))) {
                return false;
            }
            const auto [end, error] =
                std::from_chars(hash.data(), hash.data() + hash.size(), digest.hash, 16);
            // The number must take up the whole field: "ffg" stops at the "g" and is refused, as
            // is "0x1f", which stops at the "x".
            if (error != std::errc() || end != hash.data() + hash.size() || hash.empty()) {
                return false;
            }
            // Lines with the same path add to one list in the order read, which keeps the digests
            // oldest first.
            written[std::string(rest)].push_back(digest);
            return true;
        });
    return read ? std::optional(written) : std::nullopt;
}

std::string formatMadeBackups(const std::vector<MadeBackup>& made) {
    std::string text = std::string(kMadeTitle) + kLineEnd;
    for (const MadeBackup& backup : made) {
        addStampLine(text, "made", backup.path, backup.stamp);
    }
    return text;
}

std::optional<std::vector<MadeBackup>> parseMadeBackups(const std::vector<std::string>& lines) {
    std::vector<MadeBackup> made;
    const bool read =
        readLines(lines, kMadeTitle, [&](std::string_view key, std::string_view rest) {
            // The entry is added before the line is checked; a half-filled one goes no further,
            // since the list is returned only when the reading succeeded.
            MadeBackup& backup = made.emplace_back();
            return key == "made" && readStampLine(rest, backup.path, backup.stamp);
        });
    return read ? std::optional(made) : std::nullopt;
}

} // namespace zelk
