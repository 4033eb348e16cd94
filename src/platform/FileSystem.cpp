/*
 * Finds, lists, copies, replaces and removes files, matching names without regard to ASCII letter
 * case even on disks that tell the cases apart. Lookups try the name as given first and go through
 * the folder's sorted listing only when that misses. Operations that change the disk ask the fault
 * plan before the native call. Folder syncs run at once, or gather in batchedSyncs_ while a
 * FolderSyncBatch is open; the steps that must be durable before a later one go round the batch
 * with syncFolderNow().
 */
#include "platform/FileSystem.h"

#include "platform/IoError.h"
#include "platform/NativeFiles.h"
#include "platform/StagedFile.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <cerrno>

namespace zelk {
namespace {

std::size_t lastSeparator(const std::string& path) {
    // i stands one past the character tested, so the unsigned counter can stop at 0 without
    // wrapping.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (native::isSeparator(path[i - 1])) {
            return i - 1;
        }
    }
    return std::string::npos;
}

// "a" gives ".", "/a" gives "/" and "x/a" gives "x", so the result can always be opened as a
// folder.
std::string parentOf(const std::string& path) {
    const auto slash = lastSeparator(path);
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = lastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Puts items in the game's listing order by their names.
template <typename Item, typename Name> void sortAsListed(std::vector<Item>& items, Name name) {
    // Sorting keys with positions upper-cases each name once instead of at every comparison. The
    // items stay where they are until the sort is done, because the comparison still reads their
    // names by position.
    std::vector<std::pair<std::string, std::size_t>> keys; // upper-cased name, position
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        keys.emplace_back(toAsciiUpper(name(items[i])), i);
    }
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (const int order = a.first.compare(b.first); order != 0) {
            return order < 0;
        }
        // Names that differ only in case fall back to byte order, so "DATA" comes before "Data"
        // and the order does not depend on how the disk lists them.
        return name(items[a.second]) < name(items[b.second]);
    });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const auto& key : keys) {
        sorted.push_back(std::move(items[key.second]));
    }
    items = std::move(sorted);
}

// Sorted, so that a search by letter case picks the same entry each time when several spellings
// exist.
std::vector<std::string> entryNames(const std::string& dir) {
    std::vector<std::string> names = native::namesQuietly(dir);
    sortAsListed(names, [](const std::string& name) -> const std::string& { return name; });
    return names;
}

// Throws EEXIST when the folder of path holds an entry of its name in any letter case.
void refuseTakenName(const std::string& path) {
    const std::string name = nameOf(path);
    const std::string dir = parentOf(path);
    for (const std::string& entry : entryNames(dir)) {
        if (equalsIgnoringAsciiCase(entry, name)) {
            throw IoError::fromErrno(EEXIST, path);
        }
    }
}

} // namespace

std::string FileSystem::join(std::string_view dir, std::string_view name) {
    std::string path(dir);
    // An empty dir gives the bare name, not a path from the root.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

std::string FileSystem::lookup(const std::string& dir, std::string_view name) const {
    if (const auto found = native::findName(dir, name)) {
        return join(dir, found->name);
    }
    // When no spelling exists, the path is still returned as asked for, so callers can use it to
    // create the file or to name it in an error.
    return otherSpelling(dir, name).value_or(join(dir, name));
}

std::optional<std::string> FileSystem::otherSpelling(const std::string& dir,
                                                     std::string_view name) const {
    for (const std::string& entry : entryNames(dir)) {
        if (equalsIgnoringAsciiCase(entry, name)) {
            return join(dir, entry);
        }
    }
    return std::nullopt;
}

// Gives the entry a write to this name will supersede, so that replace() can check it and carry
// over its access. The exact name wins over other spellings.
std::optional<std::string> FileSystem::replacedFile(const std::string& dir,
                                                    std::string_view name) const {
    if (native::findName(dir, name)) {
        return join(dir, name);
    }
    // A name found only in the listing may be a link to nothing.
    const std::optional<std::string> other = otherSpelling(dir, name);
    return other && exists(*other) ? other : std::nullopt;
}

std::string FileSystem::locate(const std::string& root,
                               std::initializer_list<std::string_view> names) const {
    std::string path = root;
    for (std::string_view name : names) {
        // Each name is looked up in the folder found so far: for "Data" and "x" under root, with
        // "DATA" on disk, the second search runs in root/DATA.
        path = lookup(path, name);
    }
    return path;
}

std::string FileSystem::findFile(const std::string& dir, std::string_view name) const {
    if (const auto found = native::findName(dir, name)) {
        // A direct hit that is not a file ends the search with an empty string; other spellings
        // are not tried.
        return found->kind == native::Kind::File ? join(dir, found->name) : std::string();
    }
    const std::string path = lookup(dir, name);
    return native::kindOf(path) == native::Kind::File ? path : std::string();
}

bool FileSystem::exists(const std::string& path) const {
    return native::kindOf(path) != native::Kind::Missing;
}

bool FileSystem::isDirectory(const std::string& path) const {
    return native::kindOf(path) == native::Kind::Folder;
}

bool FileSystem::isFile(const std::string& path) const {
    return native::kindOf(path) == native::Kind::File;
}

bool FileSystem::isFileNotLink(const std::string& path) const {
    return native::entryKindOf(path) == native::Kind::File;
}

std::string FileSystem::currentDirectory() const {
    return native::currentFolder();
}

std::vector<DirEntry> FileSystem::list(const std::string& dir) {
    faults_.check(FileOperation::List, dir);
    std::vector<DirEntry> entries = native::list(dir);
    sortAsListed(entries, [](const DirEntry& entry) -> const std::string& { return entry.name; });
    return entries;
}

void FileSystem::createDirectory(const std::string& path) {
    faults_.check(FileOperation::MakeFolder, path);
    native::makeFolder(path);
}

// Disks without a no-replace rename (ntfs-3g, exFAT, many SMB servers) move folders with a plain
// rename, which is one step, so a crash leaves the folder whole in one of its places.
void FileSystem::renameNoReplace(const std::string& from, const std::string& to) {
    // A plan that plays a disk without rename flags skips the native attempt and goes straight to
    // the plain move.
    if (faults_.renameFlagsMissing() || !native::renameNoReplace(from, to)) {
        native::moveFolderPlain(from, to);
    }
}

// A multiset, because a folder may hold both "a" and "A": they count as two, and moving one out
// must leave the other's entry.
std::unordered_multiset<std::string> FileSystem::upperCaseNames(const std::string& dir) const {
    std::unordered_multiset<std::string> names;
    for (const std::string& name : entryNames(dir)) {
        names.insert(toAsciiUpper(name));
    }
    return names;
}

// Both paths are copied rather than moved into the call: arguments are evaluated in no fixed
// order, and upperCaseNames() must still find them whole.
FolderPairMover::FolderPairMover(FileSystem& files, std::string first, std::string second)
    : FolderPairMover(files, first, files.upperCaseNames(first), second,
                      files.upperCaseNames(second)) {}

// For callers that already have the listings. The names must be upper-cased as toAsciiUpper() does
// and match what the folders hold, since move() relies on them instead of listing again.
FolderPairMover::FolderPairMover(FileSystem& files, std::string first,
                                 std::unordered_multiset<std::string> firstUpperNames,
                                 std::string second,
                                 std::unordered_multiset<std::string> secondUpperNames)
    : files_(files), first_{std::move(first), std::move(firstUpperNames)},
      second_{std::move(second), std::move(secondUpperNames)} {}

void FolderPairMover::move(const std::string& name, bool toSecond) {
    Folder& source = toSecond ? first_ : second_;
    Folder& target = toSecond ? second_ : first_;
    const std::string from = FileSystem::join(source.path, name);
    const std::string to = FileSystem::join(target.path, name);
    files_.faults_.check(FileOperation::Move, from);
    const std::string upper = toAsciiUpper(name);
    // The clash is looked for in the remembered names, in any letter case, which a rename on a
    // case-sensitive disk would not notice. Entries that others add to the folder meanwhile are
    // not seen here.
    if (target.upperNames.contains(upper)) {
        throw IoError::fromErrno(EEXIST, to);
    }
    files_.renameNoReplace(from, to);
    // The sets change only after the rename has succeeded, so a throw leaves them as they were.
    // Erasing by iterator takes out one entry; erasing by key would drop every spelling of the
    // name.
    if (const auto it = source.upperNames.find(upper); it != source.upperNames.end()) {
        source.upperNames.erase(it);
    }
    target.upperNames.insert(upper);
}

void FileSystem::copy(const std::string& from, const std::string& to) {
    faults_.check(FileOperation::Create, to);
    refuseTakenName(to);
    // The bytes are staged under the name with ".new" added, and commit() is reached only when
    // copyInto() has returned, so a copy that fails midway is not committed.
    StagedFile copy(*this, to + ".new", to);
    copyInto(from, copy);
    copy.commit();
    if (batchedSyncs_) { // a copy kept as a backup is durable before its original is replaced
        syncFolderNow(parentOf(to));
    }
}

void FileSystem::copyInto(const std::string& from, StagedFile& to) {
    InputFile input = openRead(from);
    copyRest(input, to.output());
    // The modification time is carried over after the content has been passed on; where no stamp
    // can be had, the copy goes without it.
    if (const std::optional<native::FileStamp> stamp = native::stampOf(from)) {
        to.setModified(stamp->modified);
    }
}

void FileSystem::link(const std::string& existing, const std::string& newName) {
    refuseTakenName(newName);
    linkUnsynced(existing, newName);
    // A backup's name is durable before the file it keeps is replaced, batch or not.
    syncFolderNow(parentOf(newName));
}

void FileSystem::linkUnsynced(const std::string& existing, const std::string& newName) {
    faults_.check(FileOperation::Link, newName);
    if (faults_.hardLinksMissing()) {
        // EPERM is what Linux gives for a hard link on a file system that has none, so callers
        // meet the same error as on such a disk.
        throw IoError::fromErrno(EPERM, newName);
    }
    native::link(existing, newName);
}

void FileSystem::remove(const std::string& path) {
    faults_.check(FileOperation::Remove, path);
    native::removeFile(path);
}

void FileSystem::moveToTrash(const std::string& path) {
    faults_.check(FileOperation::Trash, path);
    native::moveToTrash(path);
    // Within a batch this sync is only noted, and done when the batch closes.
    syncFolder(parentOf(path));
}

void FileSystem::removeFolder(const std::string& path) {
    faults_.check(FileOperation::Remove, path);
    native::removeFolder(path);
}

// The top must be a real folder. Its volume is noted here so that the walk below cannot cross into
// another one; last names a direct child to be removed after its siblings.
void FileSystem::removeTree(const std::string& path, std::string_view last) {
    const std::optional<native::Identity> top = native::identityOf(path);
    if (native::entryKindOf(path) != native::Kind::Folder || !top) {
        throw IoError::fromErrno(ENOTDIR, path);
    }
    removeTreeOnVolume(path, top->volume, last);
}

void FileSystem::removeTreeOnVolume(const std::string& path, std::uint64_t volume,
                                    std::string_view last) {
    std::vector<DirEntry> entries = list(path);
    // Entries a, b, c with last = "b" are removed as a, c, b. If the run is cut short, b is
    // therefore still there while any sibling is. The recursive calls pass no last, so the rule
    // holds for the top level alone.
    std::stable_partition(entries.begin(), entries.end(),
                          [&](const DirEntry& entry) { return entry.name != last; });
    for (const DirEntry& entry : entries) {
        const std::string inside = join(path, entry.name);
        // Links are tested before folders: a link to a folder is itself removed, and what it
        // points to is not walked.
        if (entry.isLink) {
            faults_.check(FileOperation::Remove, inside);
            native::removeLink(inside, entry.isDirectory);
        } else if (entry.isDirectory) {
            const std::optional<native::Identity> identity = native::identityOf(inside);
            // A folder on another volume, such as a mounted disk, stops the removal with EXDEV.
            // What was removed before it stays removed.
            if (!identity || identity->volume != volume) {
                throw IoError::fromErrno(EXDEV, inside);
            }
            removeTreeOnVolume(inside, volume, {});
        } else {
            remove(inside);
        }
    }
    // Comes last, when the folder has been emptied.
    removeFolder(path);
}

void FileSystem::replace(const std::string& temporary, const std::string& target) {
    faults_.check(FileOperation::Rename, target);
    const std::string dir = parentOf(target);
    if (const std::optional<std::string> existing = replacedFile(dir, nameOf(target))) {
        // Read-only is refused before anything changes, so both the temporary and the target are
        // left as they were.
        if (native::isReadOnly(*existing)) {
            throw IoError::readOnly(target);
        }
        // Done before the rename, while the old file is still there to take the access from.
        native::keepAccess(temporary, *existing);
    }
    native::renameReplacing(temporary, target);
    // The order matters: the new file takes its name first, then the folder is synced or noted for
    // it, and only then are other spellings removed, so a crash between the steps does not leave
    // the file missing under every name.
    syncFolder(dir);
    removeOtherSpellings(target);
}

void FileSystem::syncFolder(const std::string& dir) {
    if (batchedSyncs_) {
        // A set, so a hundred files replaced in one folder leave one sync owed.
        batchedSyncs_->insert(dir);
        return;
    }
    syncFolderNow(dir);
}

void FileSystem::syncFolderNow(const std::string& dir) {
    if (batchedSyncs_) {
        // A folder synced now is no longer owed, so closing the batch does not sync it again.
        batchedSyncs_->erase(dir);
    }
    faults_.check(FileOperation::SyncFolder, dir);
    native::syncFolder(dir);
}

void FileSystem::syncWritten(const std::string& top, const std::vector<std::string>& files,
                             const std::vector<std::string>& folders) {
    faults_.check(FileOperation::SyncDisk, top);
    // One sync of the whole disk spares a sync per file. Where that cannot be had, the files are
    // synced one by one and then the folders, which a batch may still put off.
    if (native::syncDiskOf(top)) {
        return;
    }
    for (const std::string& file : files) {
        faults_.check(FileOperation::SyncFile, file);
        native::syncFile(file);
    }
    for (const std::string& folder : folders) {
        syncFolder(folder);
    }
}

void FileSystem::removeOtherSpellings(const std::string& path) {
    // The identity of the file just written tells a second file from the same file under another
    // spelling; without it nothing could be removed with certainty, so a missing path is an error.
    const std::optional<native::Identity> kept = native::identityOf(path);
    if (!kept) {
        throw IoError::fromErrno(ENOENT, path);
    }
    const std::string dir = parentOf(path);
    const std::string name = nameOf(path);
    for (const std::string& entry : entryNames(dir)) {
        if (entry == name || !equalsIgnoringAsciiCase(entry, name)) {
            continue;
        }
        // On a disk that ignores letter case (NTFS, exFAT, lowntfs-3g's ignore_case, which
        // lists every name in lower case) another spelling is the very file just written.
        const std::string other = join(dir, entry);
        if (const auto identity = native::identityOf(other); identity && *identity != *kept) {
            // The new name must be durable before the old one goes, batch or not.
            if (batchedSyncs_ && batchedSyncs_->contains(dir)) {
                syncFolderNow(dir);
            }
            remove(other);
        }
    }
}

bool FileSystem::isReadOnly(const std::string& path) const {
    return native::isReadOnly(path);
}

std::optional<native::FileStamp> FileSystem::stampOf(const std::string& path) const {
    return native::stampOf(path);
}

InputFile FileSystem::openRead(const std::string& path) {
    faults_.check(FileOperation::Open, path);
    return InputFile(FileHandle(native::openForReading(path)), path, faults_);
}

std::optional<InputFile> FileSystem::openFile(const std::string& dir, std::string_view name,
                                              bool followLink) {
    // Where the system opens any spelling, the name is looked up first, so that path() gives it as
    // the disk spells it. Elsewhere the name is tried as given, which avoids listing the folder
    // when it is right.
    std::string path = native::kOpensAnySpelling ? lookup(dir, name) : join(dir, name);
    std::optional<native::Handle> opened = native::openRegularFile(path, followLink);
    // Another spelling is searched for only when nothing exists under this one. Something there
    // that is not a regular file gives no result rather than a different file.
    if (!opened && !exists(path)) {
        path = lookup(dir, name);
        opened = native::openRegularFile(path, followLink);
    }
    if (!opened) {
        return std::nullopt;
    }
    // The handle gets its owner before check() can throw, so a planned failure still closes it.
    // Only an open that succeeded is counted.
    FileHandle handle(*opened);
    faults_.check(FileOperation::Open, path);
    return InputFile(std::move(handle), path, faults_);
}

OutputFile FileSystem::createNew(const std::string& path) {
    // Checked first, so a planned failure leaves no empty file behind.
    faults_.check(FileOperation::Create, path);
    return OutputFile(FileHandle(native::createExclusive(path)), path, faults_);
}

FolderSyncBatch::FolderSyncBatch(FileSystem& files) : files_(files) {
    // From here syncFolder() on these files only collects folders, starting from an empty set,
    // until close().
    files_.batchedSyncs_.emplace();
}

FolderSyncBatch::~FolderSyncBatch() {
    try {
        // An exception must not leave a destructor, so a failed sync is lost here. Callers that
        // need to know of it call close() themselves; the second call then finds no batch and
        // returns.
        close();
    } catch (const IoError&) {
        // The run has failed already, or close() said so: its journal stays either way.
    }
}

void FolderSyncBatch::close() {
    if (!files_.batchedSyncs_) {
        return;
    }
    // The set is taken out and the batch ended before the loop: otherwise syncFolder() would put
    // each folder back into the set instead of syncing it.
    const std::set<std::string> owed = std::move(*files_.batchedSyncs_);
    files_.batchedSyncs_.reset();
    for (const std::string& dir : owed) {
        files_.syncFolder(dir);
    }
}

} // namespace zelk
