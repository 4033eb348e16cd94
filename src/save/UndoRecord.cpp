#include "save/UndoRecord.h"

#include <charconv>
#include <string_view>

namespace zelk {
namespace {

constexpr const char* kRecordTitle =
    "ZELK Manager keeps here what the last save replaced, so that it can be undone. Undo it in "
    "the manager or with qxm undo; the next save replaces it.";
constexpr const char* kAfterTitle = "ZELK Manager: what the last save left, to tell changes since.";
constexpr const char* kMadeTitle =
    "ZELK Manager: the stamped backups its saves made, oldest first. A limit on backups takes "
    "only these.";
constexpr const char* kWrittenTitle =
    "ZELK Manager: the front ends its saves wrote (size, FNV-1a hash), to tell a game update.";
constexpr const char* kLineEnd = "\r\n";

void addLine(std::string& text, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (const std::string_view field : fields) {
        text += first ? "" : "\t";
        text += field;
        first = false;
    }
    text += kLineEnd;
}

// Names with a line break cannot stand on a line; the undo leaves such a car where it is.
bool fitsOnALine(const std::string& name) {
    return name.find_first_of("\r\n") == std::string::npos;
}

void addNames(std::string& text, std::string_view key, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (fitsOnALine(name)) {
            addLine(text, {key, name});
        }
    }
}

// Splits off the text up to the next tab; false when there is none.
bool takeField(std::string_view& rest, std::string_view& field) {
    const std::size_t tab = rest.find('\t');
    if (tab == std::string_view::npos) {
        return false;
    }
    field = rest.substr(0, tab);
    rest.remove_prefix(tab + 1);
    return true;
}

template <typename Number> bool readNumber(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A kept file's name: the generation, "-", a counter, ".kept".
bool isKeptName(std::string_view name, std::uint64_t generation) {
    const std::string prefix = std::to_string(generation) + "-";
    if (!name.starts_with(prefix) || !name.ends_with(".kept")) {
        return false;
    }
    unsigned counter = 0;
    return readNumber(name.substr(prefix.size(), name.size() - prefix.size() - 5), counter);
}

// The lines after the title, split at their first tab into key and the rest.
template <typename Take>
bool readLines(const std::vector<std::string>& lines, const char* title, Take take) {
    if (lines.empty() || lines.front() != title) {
        return false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view rest = lines[i];
        std::string_view key;
        if (!takeField(rest, key) || !take(key, rest)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string relativeToGame(const std::string& gameRoot, const std::string& path) {
    const std::string prefix = gameRoot + "/";
    return path.starts_with(prefix) ? path.substr(prefix.size()) : std::string();
}

bool isPlainRelativePath(const std::string& path) {
    if (path.empty() || path.find_first_of(std::string_view("\\:\0", 3)) != std::string::npos) {
        return false;
    }
    std::string_view rest = path;
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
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
    case RecordedCommand::CareerRestore:
        return "career restore";
    case RecordedCommand::Save:
        break;
    }
    return "save";
}

std::string formatUndoRecord(const UndoRecord& record) {
    std::string text = std::string(kRecordTitle) + kLineEnd;
    addLine(text, {"generation", std::to_string(record.generation)});
    addLine(text, {"saved", record.savedAt});
    // A save's record says nothing of it, and reads as every earlier version wrote it.
    if (record.command != RecordedCommand::Save) {
        addLine(text, {"made by", record.command == RecordedCommand::Undo ? "undo" : "restore"});
    }
    addNames(text, "installed", record.installedCars);
    addNames(text, "parked", record.parkedCars);
    addNames(text, "registered", record.registeredSceneries);
    for (const KeptFile& file : record.files) {
        addLine(text, {"file", file.kept, file.path});
    }
    for (const std::string& folder : record.backupFolders) {
        addLine(text, {"backups", folder});
    }
    for (const std::string& backup : record.backupsBefore) {
        addLine(text, {"had", backup});
    }
    return text;
}

std::optional<UndoRecord> parseUndoRecord(const std::vector<std::string>& lines) {
    UndoRecord record;
    bool numbered = false;
    const bool read =
        readLines(lines, kRecordTitle, [&](std::string_view key, std::string_view rest) {
            const std::string value(rest);
            if (key == "generation") {
                numbered = readNumber(rest, record.generation);
                return numbered;
            }
            if (key == "saved") {
                record.savedAt = value;
            } else if (key == "made by") {
                record.command = value == "undo"      ? RecordedCommand::Undo
                                 : value == "restore" ? RecordedCommand::CareerRestore
                                                      : RecordedCommand::Save;
                return record.command != RecordedCommand::Save;
            } else if (key == "installed" || key == "parked" || key == "registered") {
                auto& names = key == "installed" ? record.installedCars
                              : key == "parked"  ? record.parkedCars
                                                 : record.registeredSceneries;
                names.push_back(value);
                return key == "registered" || value.find('/') == std::string::npos;
            } else if (key == "file") {
                std::string_view kept;
                if (!numbered || !takeField(rest, kept) ||
                    !isPlainRelativePath(std::string(rest)) ||
                    (!kept.empty() && !isKeptName(kept, record.generation))) {
                    return false;
                }
                record.files.push_back({std::string(rest), std::string(kept)});
            } else if (key == "backups" || key == "had") {
                if (!isPlainRelativePath(value)) {
                    return false;
                }
                if (key == "backups") {
                    record.backupFolders.push_back(value);
                } else {
                    record.backupsBefore.insert(value);
                }
            } else {
                return false;
            }
            return !value.empty() || key == "saved";
        });
    if (!read || !numbered) {
        return std::nullopt;
    }
    return record;
}

namespace {

// "<key>\t<size>\t<modified>\t<path>": the stamp of the file at a path in the game folder.
bool readStampLine(std::string_view rest, std::string& path, native::FileStamp& stamp) {
    std::string_view size;
    std::string_view modified;
    if (!takeField(rest, size) || !takeField(rest, modified) || !readNumber(size, stamp.size) ||
        !readNumber(modified, stamp.modified) || !isPlainRelativePath(std::string(rest))) {
        return false;
    }
    path = rest;
    return true;
}

void addStampLine(std::string& text, std::string_view key, const std::string& path,
                  const native::FileStamp& stamp) {
    if (fitsOnALine(path)) {
        addLine(text, {key, std::to_string(stamp.size), std::to_string(stamp.modified), path});
    }
}

} // namespace

std::string formatAfterSave(const AfterSave& after) {
    std::string text = std::string(kAfterTitle) + kLineEnd;
    addLine(text, {"generation", std::to_string(after.generation)});
    addNames(text, "registered", after.registeredSceneries);
    for (const auto& [path, stamp] : after.stamps) {
        addStampLine(text, "stamp", path, stamp);
    }
    return text;
}

std::optional<AfterSave> parseAfterSave(const std::vector<std::string>& lines) {
    AfterSave after;
    const bool read =
        readLines(lines, kAfterTitle, [&](std::string_view key, std::string_view rest) {
            if (key == "generation") {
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
            after.stamps[path] = stamp;
            return true;
        });
    return read ? std::optional(after) : std::nullopt;
}

std::string formatWrittenFrontEnds(const WrittenFrontEnds& written) {
    std::string text = std::string(kWrittenTitle) + kLineEnd;
    for (const auto& [path, digests] : written) {
        for (const FileDigest& digest : digests) {
            char hash[17];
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
            if (error != std::errc() || end != hash.data() + hash.size() || hash.empty()) {
                return false;
            }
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
            MadeBackup& backup = made.emplace_back();
            return key == "made" && readStampLine(rest, backup.path, backup.stamp);
        });
    return read ? std::optional(made) : std::nullopt;
}

} // namespace zelk
