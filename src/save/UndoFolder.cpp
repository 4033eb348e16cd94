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

namespace zelk {
namespace {

constexpr const char* kRecordFile = "record.txt";
constexpr const char* kPreparedFile = "record.next";
constexpr const char* kAfterFile = "after.txt";
constexpr const char* kMadeBackupsFile = "backups.txt";
constexpr const char* kWrittenFrontEndsFile = "frontend.txt";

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

void writeWhole(FileSystem& files, const std::string& folder, const char* name,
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

std::string UndoFolder::entry(const char* name) const {
    return FileSystem::join(folderPath(), name);
}

std::string UndoFolder::keptPath(const KeptFile& file) const {
    return FileSystem::join(folderPath(), file.kept);
}

std::string UndoFolder::gamePath(const std::string& relative) const {
    return FileSystem::join(gameRoot_, relative);
}

std::optional<UndoRecord> UndoFolder::record() {
    const std::string path = entry(kRecordFile);
    if (!isInside() || !files_.isFileNotLink(path)) {
        return std::nullopt;
    }
    return parseUndoRecord(readTextLines(files_, path));
}

bool UndoFolder::hasRecordFile() {
    return !isInside() || files_.exists(entry(kRecordFile));
}

std::optional<AfterSave> UndoFolder::after() {
    const std::string path = entry(kAfterFile);
    if (!isInside() || !files_.isFileNotLink(path)) {
        return std::nullopt;
    }
    return parseAfterSave(readTextLines(files_, path));
}

bool UndoFolder::hasPrepared() {
    return isInside() && files_.exists(entry(kPreparedFile));
}

std::optional<UndoRecord> UndoFolder::prepared() {
    const std::string path = entry(kPreparedFile);
    if (!isInside() || !files_.isFileNotLink(path)) {
        return std::nullopt;
    }
    return parseUndoRecord(readTextLines(files_, path));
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
    for (const DirEntry& entry : entries) {
        if (const std::optional<std::uint64_t> generation = keptGeneration(entry.name)) {
            record.generation = std::max(record.generation, *generation);
        }
    }
    ++record.generation;
    record.savedAt = draft.savedAt;
    record.command = draft.command;
    record.installedCars = draft.installedCars;
    record.parkedCars = draft.parkedCars;
    record.registeredSceneries = draft.registeredSceneries;
    record.backupFolders = draft.backupFolders;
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
    writeWhole(files_, folder, kPreparedFile, formatUndoRecord(record));
    return record;
}

UndoRecord UndoFolder::replaceRecord(const UndoDraft& draft) {
    const std::string& folder = writableFolderPath();
    const std::vector<DirEntry> entries = listMadeFolder(folder);
    UndoRecord record = keepFiles(draft, folder, entries);
    // The prepared record's name serves as the temporary: a kill leaves either record whole.
    StagedFile staged(files_, FileSystem::join(folder, kPreparedFile),
                      FileSystem::join(folder, kRecordFile));
    staged.output().write(formatUndoRecord(record));
    staged.commit();
    // The listing before the new kept files names everything else there is to remove.
    removeStaleEntries(folder, entries, record.generation);
    return record;
}

void UndoFolder::commit() {
    writableFolderPath();
    if (hasPrepared()) {
        if (!prepared()) {
            throw IoError::fromErrno(EINVAL, entry(kPreparedFile));
        }
        files_.replace(entry(kPreparedFile), entry(kRecordFile));
    }
    if (const std::optional<UndoRecord> current = record()) {
        removeOtherKeptFiles(current->generation);
    }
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
    if (!hasPrepared()) {
        return;
    }
    files_.remove(entry(kPreparedFile));
    if (const std::optional<UndoRecord> current = record()) {
        removeOtherKeptFiles(current->generation);
    }
    files_.syncFolder(folderPath());
}

void UndoFolder::removeOtherKeptFiles(std::uint64_t generation) {
    const std::string& folder = folderPath();
    removeStaleEntries(folder, files_.list(folder), generation);
}

void UndoFolder::removeStaleEntries(const std::string& folder, const std::vector<DirEntry>& entries,
                                    std::uint64_t generation) {
    for (const DirEntry& entry : entries) {
        const std::optional<std::uint64_t> kept = keptGeneration(entry.name);
        // A temporary that a kill left behind: nothing writes here while a record is committed.
        const bool leftOver = entry.name.ends_with(".new");
        if ((leftOver || (kept && *kept != generation)) && !entry.isDirectory && !entry.isLink) {
            removeIfThere(files_, FileSystem::join(folder, entry.name));
        }
    }
}

void UndoFolder::writeAfter(const AfterSave& after) {
    writeWhole(files_, writableFolderPath(), kAfterFile, formatAfterSave(after));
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

AfterSave UndoFolder::stampsNow(const UndoRecord& record, std::vector<std::string> registered) {
    AfterSave after{record.generation, std::move(registered), {}};
    for (const KeptFile& file : record.files) {
        if (const auto stamp = files_.stampOf(gamePath(file.path))) {
            after.stamps[file.path] = *stamp;
        }
    }
    return after;
}

} // namespace zelk
