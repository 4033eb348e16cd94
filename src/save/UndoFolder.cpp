#include "save/UndoFolder.h"

#include "catalogue/GameFolders.h"
#include "platform/IoError.h"
#include "platform/NativeFiles.h"
#include "platform/PathsInside.h"
#include "platform/StagedFile.h"
#include "platform/TextLines.h"
#include "save/StampedBackups.h"
#include "text/AsciiCase.h"
#include "text/Quoted.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace zelk {
namespace {

constexpr const char* kHistoryFile = "history.txt";
// What an older version kept: its one record, the one its undo prepared, and what it left.
constexpr const char* kOlderRecordFile = "record.txt";
constexpr const char* kOlderPreparedFile = "record.next";
constexpr const char* kOlderAfterFile = "after.txt";
constexpr const char* kMadeBackupsFile = "backups.txt";
constexpr const char* kWrittenFrontEndsFile = "frontend.txt";

std::string recordName(std::uint64_t generation) {
    return "record-" + std::to_string(generation) + ".txt";
}

// The generation a record's name gives ("record-7.txt": 7); nothing for another name.
std::optional<std::uint64_t> recordGeneration(const std::string& name) {
    constexpr std::string_view prefix = "record-";
    constexpr std::string_view ending = ".txt";
    std::uint64_t generation = 0;
    if (name.size() <= prefix.size() + ending.size() ||
        !equalsIgnoringAsciiCase(std::string_view(name).substr(0, prefix.size()), prefix) ||
        !equalsIgnoringAsciiCase(std::string_view(name).substr(name.size() - ending.size()),
                                 ending)) {
        return std::nullopt;
    }
    const char* end = name.data() + name.size() - ending.size();
    const auto [stop, error] = std::from_chars(name.data() + prefix.size(), end, generation);
    return error == std::errc() && stop == end ? std::optional(generation) : std::nullopt;
}

bool isOlderVersionsFile(const std::string& name) {
    return equalsIgnoringAsciiCase(name, kOlderRecordFile) ||
           equalsIgnoringAsciiCase(name, kOlderPreparedFile) ||
           equalsIgnoringAsciiCase(name, kOlderAfterFile);
}

// The generation a kept file's name gives ("7-3.kept": 7); nothing for another name.
std::optional<std::uint64_t> keptGeneration(const std::string& name) {
    std::uint64_t generation = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), generation);
    // Any spelling of the ending counts, so that a new generation's names are free in every one.
    const std::string_view ending =
        name.size() < 5 ? std::string_view() : std::string_view(name).substr(name.size() - 5);
    if (error != std::errc() || end == name.data() || *end != '-' ||
        !equalsIgnoringAsciiCase(ending, ".kept")) {
        return std::nullopt;
    }
    return generation;
}

// A temporary named in an earlier listing may have been taken and renamed by a copy since.
void removeIfThere(FileSystem& files, const std::string& path) {
    try {
        files.remove(path);
    } catch (const IoError& error) {
        if (error.code() != ENOENT) {
            throw;
        }
    }
}

void writeWhole(FileSystem& files, const std::string& folder, const std::string& name,
                const std::string& text) {
    const StagedPaths paths = stagedPaths(files, folder, name, std::string(name) + ".new");
    StagedFile staged(files, paths.temporary, paths.target);
    staged.output().write(text);
    staged.commit();
}

} // namespace

UndoFolder::UndoFolder(FileSystem& files, std::string gameRoot)
    : files_(files), gameRoot_(std::move(gameRoot)) {}

// Looked up once: an undo asks for the path of each of dozens of kept files.
const std::string& UndoFolder::folderPath() const {
    if (!folder_) {
        folder_ = files_.lookup(gameRoot_, names::kUndoFolder);
        const native::Kind kind = native::entryKindOf(*folder_);
        inside_ = kind == native::Kind::Missing || kind == native::Kind::Folder;
    }
    return *folder_;
}

// A link in the undo folder's place, which a game folder from someone else may hold, would
// take every kept file wherever it leads: nothing is read from it and nothing written.
bool UndoFolder::isInside() const {
    folderPath();
    return inside_;
}

const std::string& UndoFolder::writableFolderPath() const {
    const std::string& folder = folderPath();
    if (!inside_) {
        throw Refusal(quoted(folder) +
                      " is a link or no folder. ZELK Manager keeps nothing outside the game "
                      "folder: remove it, and the next save makes the folder anew");
    }
    return folder;
}

std::string UndoFolder::entry(const std::string& name) const {
    return FileSystem::join(folderPath(), name);
}

std::string UndoFolder::keptPath(const KeptFile& file) const {
    return FileSystem::join(folderPath(), file.kept);
}

std::string UndoFolder::gamePath(const std::string& relative) const {
    return FileSystem::join(gameRoot_, relative);
}

std::optional<UndoRecord> UndoFolder::readRecord(const std::string& name) {
    const std::string path = entry(name);
    if (!isInside() || !files_.isFileNotLink(path)) {
        return std::nullopt;
    }
    return parseUndoRecord(readTextLines(files_, path));
}

std::optional<UndoHistory> UndoFolder::olderHistory() {
    if (!files_.exists(entry(kOlderRecordFile))) {
        return UndoHistory{};
    }
    const std::optional<UndoRecord> record = readRecord(kOlderRecordFile);
    if (!record) {
        return std::nullopt;
    }
    // Its undo of an undo redid the save.
    UndoHistory history;
    history.steps(record->command == RecordedCommand::Undo ? Direction::Redo : Direction::Undo)
        .push_back(record->generation);
    const std::string afterPath = entry(kOlderAfterFile);
    if (files_.isFileNotLink(afterPath)) {
        std::optional<AfterSave> after = parseAfterSave(readTextLines(files_, afterPath));
        if (after && after->generation == record->generation) {
            history.left = std::move(after);
        }
    }
    return history;
}

std::optional<UndoHistory> UndoFolder::history() {
    if (!isInside()) {
        return std::nullopt;
    }
    const std::string path = entry(kHistoryFile);
    if (!files_.exists(path)) {
        return olderHistory();
    }
    if (!files_.isFileNotLink(path)) {
        return std::nullopt;
    }
    return parseUndoHistory(readTextLines(files_, path));
}

std::optional<UndoRecord> UndoFolder::recordOf(std::uint64_t generation) {
    for (const std::string& name :
         {recordName(generation), std::string(kOlderRecordFile), std::string(kOlderPreparedFile)}) {
        std::optional<UndoRecord> record = readRecord(name);
        if (record && record->generation == generation) {
            return record;
        }
    }
    return std::nullopt;
}

std::optional<UndoRecord> UndoFolder::record() {
    const std::optional<UndoHistory> steps = history();
    if (!steps || steps->undo.empty()) {
        return std::nullopt;
    }
    return recordOf(steps->undo.back());
}

std::uint64_t UndoFolder::newestInHistory() {
    std::uint64_t newest = 0;
    if (const std::optional<UndoHistory> steps = history()) {
        for (const Direction direction : {Direction::Undo, Direction::Redo}) {
            for (const std::uint64_t generation : steps->steps(direction)) {
                newest = std::max(newest, generation);
            }
        }
    }
    return newest;
}

std::optional<AfterSave> UndoFolder::after() {
    std::optional<UndoHistory> steps = history();
    return steps ? std::move(steps->left) : std::nullopt;
}

std::optional<UndoRecord> UndoFolder::prepared(std::uint64_t generation) {
    const std::optional<UndoHistory> steps = history();
    if (steps && steps->lists(generation)) {
        return std::nullopt;
    }
    return recordOf(generation);
}

std::vector<DirEntry> UndoFolder::listMadeFolder(const std::string& folder) {
    if (!files_.isDirectory(folder)) {
        files_.createDirectory(folder);
        files_.syncFolder(gameRoot_);
        return {};
    }
    return files_.list(folder);
}

UndoRecord UndoFolder::keepFiles(const UndoDraft& draft, const std::string& folder,
                                 const std::vector<DirEntry>& entries) {
    UndoRecord record;
    // A new generation's names are free: no kept file, record or step of the history has it.
    record.generation = newestInHistory();
    for (const DirEntry& entry : entries) {
        for (const auto generation : {keptGeneration(entry.name), recordGeneration(entry.name)}) {
            record.generation = std::max(record.generation, generation.value_or(0));
        }
    }
    ++record.generation;
    record.step = draft.step;
    record.savedAt = draft.savedAt;
    record.command = draft.command;
    record.installedCars = draft.installedCars;
    record.parkedCars = draft.parkedCars;
    record.registeredSceneries = draft.registeredSceneries;
    record.backupFolders = draft.backupFolders;
    record.trashed = draft.trashed;
    record.untrashed = draft.untrashed;
    bool linked = false;
    for (const std::string& path : draft.paths) {
        KeptFile& file = record.files.emplace_back(KeptFile{path, {}});
        const std::string game = gamePath(path);
        const std::string keptName =
            std::to_string(record.generation) + "-" + std::to_string(record.files.size()) + ".kept";
        const std::string kept = FileSystem::join(folder, keptName);
        // The link itself tells whether there is a file: no look at each one before.
        try {
            files_.linkUnsynced(game, kept);
            linked = true;
        } catch (const IoError&) {
            if (!files_.isFile(game)) {
                continue;
            }
            files_.copy(game, kept);
        }
        file.kept = keptName;
    }
    if (linked) {
        keepLinksAsCopies(record, folder);
    }
    for (const std::string& backupFolder : draft.backupFolders) {
        for (const std::string& name : stampedBackupNames(files_, gamePath(backupFolder))) {
            record.backupsBefore.insert(backupFolder + "/" + name);
        }
    }
    return record;
}

// A game file that is itself a link got a second name for the link, whose target may lie outside
// the game folder: it is kept as the game reads it, a copy, or not at all when it leads to no
// file. One listing finds them.
void UndoFolder::keepLinksAsCopies(UndoRecord& record, const std::string& folder) {
    for (const DirEntry& entry : files_.list(folder)) {
        if (!entry.isLink || keptGeneration(entry.name) != record.generation) {
            continue;
        }
        const auto file =
            std::find_if(record.files.begin(), record.files.end(),
                         [&](const KeptFile& kept) { return kept.kept == entry.name; });
        if (file == record.files.end()) {
            continue;
        }
        const std::string kept = FileSystem::join(folder, entry.name);
        files_.remove(kept);
        const std::string game = gamePath(file->path);
        if (files_.isFile(game)) {
            files_.copy(game, kept);
        } else {
            file->kept.clear();
        }
    }
}

// The record's rename into place syncs the folder: every kept name is durable with it, at once.
UndoRecord UndoFolder::prepare(const UndoDraft& draft) {
    const std::string& folder = writableFolderPath();
    UndoRecord record = keepFiles(draft, folder, listMadeFolder(folder));
    writeWhole(files_, folder, recordName(record.generation), formatUndoRecord(record));
    return record;
}

std::optional<UndoRecord> UndoFolder::newestRecord() {
    if (!isInside() || !files_.isDirectory(folderPath())) {
        return std::nullopt;
    }
    // An older version's one record has no generation in its name, but its history does.
    std::uint64_t newest = newestInHistory();
    for (const DirEntry& entry : files_.list(folderPath())) {
        newest = std::max(newest, recordGeneration(entry.name).value_or(0));
    }
    return newest == 0 ? std::nullopt : recordOf(newest);
}

namespace {

// The history once the step is taken; nothing when it does not follow from this one.
std::optional<UndoHistory> changedHistory(UndoHistory history, const HistoryChange& change) {
    const auto move = [&](Direction from) {
        std::vector<std::uint64_t>& taken = history.steps(from);
        if (taken.empty() || taken.back() != change.taken) {
            return false;
        }
        taken.pop_back();
        history.steps(from == Direction::Undo ? Direction::Redo : Direction::Undo)
            .push_back(change.made);
        return true;
    };
    switch (change.kind) {
    case HistoryChange::Kind::NewStep:
        history.undo.push_back(change.made);
        history.redo.clear();
        if (change.limit > 0 && history.undo.size() > static_cast<std::size_t>(change.limit)) {
            history.undo.erase(history.undo.begin(),
                               history.undo.end() - static_cast<std::ptrdiff_t>(change.limit));
        }
        break;
    case HistoryChange::Kind::Undone:
        if (!move(Direction::Undo)) {
            return std::nullopt;
        }
        break;
    case HistoryChange::Kind::Redone:
        if (!move(Direction::Redo)) {
            return std::nullopt;
        }
        break;
    }
    return history;
}

} // namespace

UndoHistory UndoFolder::takeStep(const HistoryChange& change) {
    std::optional<UndoHistory> now = history();
    // A save begins anew where the history cannot be used; a step back or forward needs it.
    if (!now && change.kind == HistoryChange::Kind::NewStep) {
        now.emplace();
    }
    // Once more after a kill: the history holds the step already.
    if (now && now->lists(change.made)) {
        return *now;
    }
    std::optional<UndoHistory> changed = now ? changedHistory(*now, change) : std::nullopt;
    if (!changed) {
        throw IoError::fromErrno(EINVAL, entry(kHistoryFile));
    }
    return *changed;
}

void UndoFolder::commit(const HistoryChange& change, const std::vector<std::string>& registered) {
    const std::string& folder = writableFolderPath();
    UndoHistory changed = takeStep(change);
    changed.left = noteNow(changed, change.made, registered);
    writeHistory(folder, changed);
}

void UndoFolder::writeHistory(const std::string& folder, const UndoHistory& history) {
    // A history taken over from an older version names a record that has no file of its own yet.
    for (const Direction direction : {Direction::Undo, Direction::Redo}) {
        for (const std::uint64_t generation : history.steps(direction)) {
            if (!files_.exists(entry(recordName(generation)))) {
                const std::optional<UndoRecord> older = recordOf(generation);
                if (!older) {
                    throw IoError::fromErrno(ENOENT, entry(recordName(generation)));
                }
                writeWhole(files_, folder, recordName(generation), formatUndoRecord(*older));
            }
        }
    }
    writeWhole(files_, folder, kHistoryFile, formatUndoHistory(history));
    removeStaleEntries(folder, files_.list(folder), history);
}

std::vector<std::string> UndoFolder::recordedPathsOf(std::uint64_t generation) {
    const std::string path = entry(recordName(generation));
    if (files_.isFileNotLink(path)) {
        return recordedPaths(readWholeText(files_, path));
    }
    std::vector<std::string> paths;
    if (const std::optional<UndoRecord> older = recordOf(generation)) {
        for (const KeptFile& file : older->files) {
            paths.push_back(file.path);
        }
    }
    return paths;
}

AfterSave UndoFolder::noteNow(const UndoHistory& history, std::uint64_t made,
                              const std::vector<std::string>& registered) {
    AfterSave note{made, registered, {}};
    std::set<std::string> paths;
    for (const Direction direction : {Direction::Undo, Direction::Redo}) {
        for (const std::uint64_t generation : history.steps(direction)) {
            for (std::string& path : recordedPathsOf(generation)) {
                paths.insert(std::move(path));
            }
        }
    }
    for (const std::string& path : paths) {
        if (const auto stamp = files_.stampOf(gamePath(path))) {
            note.stamps[path] = *stamp;
        }
    }
    return note;
}

void UndoFolder::keepCopiesOfLiveFiles(const UndoRecord& record) {
    for (const KeptFile& file : record.files) {
        if (file.kept.empty()) {
            continue;
        }
        const std::string kept = keptPath(file);
        const std::string game = gamePath(file.path);
        const std::optional<native::Identity> identity = native::identityOf(kept);
        if (identity && identity == native::identityOf(game)) {
            StagedFile copy(files_, kept + ".new", kept);
            files_.copyInto(game, copy);
            copy.commit();
        }
    }
}

void UndoFolder::dropPrepared() {
    const std::optional<UndoHistory> steps = history();
    if (!isInside() || !steps || !files_.isDirectory(folderPath())) {
        return;
    }
    removeStaleEntries(folderPath(), files_.list(folderPath()), *steps);
    files_.syncFolder(folderPath());
}

void UndoFolder::removeStaleEntries(const std::string& folder, const std::vector<DirEntry>& entries,
                                    const UndoHistory& history) {
    // Until the history takes over, an older version's record is the history.
    const bool olderStays = !files_.exists(entry(kHistoryFile));
    std::vector<std::string> stale;
    bool records = false;
    for (const DirEntry& entry : entries) {
        std::optional<std::uint64_t> generation = keptGeneration(entry.name);
        if (!generation) {
            generation = recordGeneration(entry.name);
        }
        // A temporary that a kill left behind: nothing writes here while the history is taken.
        const bool leftOver = entry.name.ends_with(".new");
        const bool older = isOlderVersionsFile(entry.name) &&
                           (!olderStays || equalsIgnoringAsciiCase(entry.name, kOlderPreparedFile));
        const bool dropped = generation && !history.lists(*generation);
        if ((leftOver || older || dropped) && !entry.isDirectory && !entry.isLink) {
            stale.push_back(FileSystem::join(folder, entry.name));
            records = records || older || dropped;
        }
    }
    // The history that no longer names them is on the disk before they go, even within a
    // save's batch of folder syncs: else a crash could leave the old one naming records gone.
    if (records) {
        files_.syncFolderNow(folder);
    }
    for (const std::string& path : stale) {
        removeIfThere(files_, path);
    }
}

std::optional<std::vector<MadeBackup>> UndoFolder::readMadeBackups() {
    const std::string path = entry(kMadeBackupsFile);
    if (!isInside() || !files_.exists(path)) {
        return std::vector<MadeBackup>{};
    }
    if (!files_.isFileNotLink(path)) {
        return std::nullopt;
    }
    std::optional<std::vector<MadeBackup>> made = parseMadeBackups(readTextLines(files_, path));
    // A list that names a path through a link names something outside: none of it is taken.
    const bool inside = made && std::all_of(made->begin(), made->end(), [&](const auto& backup) {
                            return staysInside(gameRoot_, backup.path);
                        });
    return inside ? made : std::nullopt;
}

std::vector<MadeBackup> UndoFolder::madeBackups() {
    return readMadeBackups().value_or(std::vector<MadeBackup>{});
}

bool UndoFolder::madeBackupsDamaged() {
    return !readMadeBackups().has_value();
}

void UndoFolder::writeMadeBackups(const std::vector<MadeBackup>& made) {
    const std::string& folder = writableFolderPath();
    if (!files_.isDirectory(folder)) {
        files_.createDirectory(folder);
        files_.syncFolder(gameRoot_);
    }
    writeWhole(files_, folder, kMadeBackupsFile, formatMadeBackups(made));
}

std::optional<WrittenFrontEnds> UndoFolder::writtenFrontEnds() {
    const std::string path = entry(kWrittenFrontEndsFile);
    if (!isInside() || !files_.isFileNotLink(path)) {
        return std::nullopt;
    }
    return parseWrittenFrontEnds(readTextLines(files_, path));
}

void UndoFolder::writeWrittenFrontEnds(const WrittenFrontEnds& written) {
    const std::string& folder = writableFolderPath();
    if (!files_.isDirectory(folder)) {
        files_.createDirectory(folder);
        files_.syncFolderNow(gameRoot_);
    }
    writeWhole(files_, folder, kWrittenFrontEndsFile, formatWrittenFrontEnds(written));
    files_.syncFolderNow(folder);
}

std::map<std::string, native::FileStamp> UndoFolder::stampsNow(const UndoRecord& record) {
    std::map<std::string, native::FileStamp> stamps;
    for (const KeptFile& file : record.files) {
        if (const auto stamp = files_.stampOf(gamePath(file.path))) {
            stamps[file.path] = *stamp;
        }
    }
    return stamps;
}

} // namespace zelk
