/*
 * Turns names into paths, tolerating a different letter case on disk, and carries out single
 * operations on files and folders through the native layer. A name is asked for directly first,
 * and the folder is listed and sorted when that finds nothing. Operations that read a listing,
 * open a file or change the disk consult faults_, while look-ups and status queries do not.
 */
#include "platform/FileSystem.h"

#include "platform/FolderNames.h"
#include "platform/IoError.h"
#include "platform/NativeFiles.h"
#include "text/AsciiCase.h"

#include <cerrno>

namespace zelk {

using folder_names::entryNames;
using folder_names::parentOf;
using folder_names::sortAsListed;

// An empty dir yields the bare name, not one under the root: "" and "b" give "b", while "a" and
// "a/" both give "a/b".
std::string FileSystem::join(std::string_view dir, std::string_view name) {
    std::string path(dir);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

std::string FileSystem::lookup(const std::string& dir, std::string_view name) const {
    if (const auto found = native::findName(dir, name)) {
        // Uses the name the native layer reports, so the path carries that spelling and not the
        // caller's.
        return join(dir, found->name);
    }
    // A path from here is no proof of an entry, so callers that need one must check, as findFile()
    // does.
    return otherSpelling(dir, name).value_or(join(dir, name));
}

std::optional<std::string> FileSystem::otherSpelling(const std::string& dir,
                                                     std::string_view name) const {
    // The sorted order settles which of several spellings wins: for "save.dat", "SAVE.DAT" comes
    // before "Save.dat", because equal upper-cased names are ordered by their bytes. An entry
    // spelled exactly as name matches too.
    for (const std::string& entry : entryNames(dir)) {
        if (equalsIgnoringAsciiCase(entry, name)) {
            return join(dir, entry);
        }
    }
    return std::nullopt;
}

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
        // Each result is the folder for the next name. A name that is not found is joined as given
        // and the walk goes on, so the path may end in parts that do not exist yet.
        path = lookup(path, name);
    }
    return path;
}

std::string FileSystem::findFile(const std::string& dir, std::string_view name) const {
    if (const auto found = native::findName(dir, name)) {
        // An exact name that is no regular file ends the search with an empty path; other
        // spellings are not tried.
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
    // Asked before the native call, so that a planned failure leaves the disk untouched.
    faults_.check(FileOperation::List, dir);
    std::vector<DirEntry> entries = native::list(dir);
    sortAsListed(entries, [](const DirEntry& entry) -> const std::string& { return entry.name; });
    return entries;
}

void FileSystem::createDirectory(const std::string& path) {
    faults_.check(FileOperation::MakeFolder, path);
    native::makeFolder(path);
}

std::unordered_multiset<std::string> FileSystem::upperCaseNames(const std::string& dir) const {
    // A set has no order, so the listing is taken as the system gives it, unsorted.
    std::vector<std::string> listed = native::namesQuietly(dir);
    // A multiset keeps a count per name: "Car" and "CAR" are two entries of "CAR", and taking one
    // out still leaves the other to clash.
    std::unordered_multiset<std::string> names;
    names.reserve(listed.size());
    for (std::string& name : listed) {
        for (char& c : name) {
            c = toAsciiUpper(c);
        }
        names.insert(std::move(name));
    }
    return names;
}

void FileSystem::remove(const std::string& path) {
    faults_.check(FileOperation::Remove, path);
    native::removeFile(path);
}

void FileSystem::moveToTrash(const std::string& path) {
    faults_.check(FileOperation::Trash, path);
    native::moveToTrash(path);
    // Reached when the move did not throw; it makes the name's departure from its folder durable.
    syncFolder(parentOf(path));
}

std::string FileSystem::whyTrashCannotTake(const std::string& path) const {
    return native::whyTrashCannotTake(path);
}

std::optional<native::TrashedItem> FileSystem::findInTrash(const std::string& path) const {
    return native::findInTrash(path);
}

void FileSystem::restoreFromTrash(const native::TrashedItem& item, const std::string& path) {
    faults_.check(FileOperation::Trash, path);
    // The match includes the exact spelling, so a file already back at path blocks the restore as
    // well. For a bare name find_last_of() gives npos, and npos + 1 wraps to 0, so the whole path
    // is the name.
    if (otherSpelling(parentOf(path), path.substr(path.find_last_of('/') + 1))) {
        throw IoError::fromErrno(EEXIST, path);
    }
    native::restoreFromTrash(item, path);
}

void FileSystem::removeFolder(const std::string& path) {
    faults_.check(FileOperation::Remove, path);
    native::removeFolder(path);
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
    // Where the system opens a file under any spelling, a direct open would succeed with the
    // caller's spelling in path, so the name is looked up first. Elsewhere the direct open is
    // tried first and saves the look-up.
    std::string path = native::kOpensAnySpelling ? lookup(dir, name) : join(dir, name);
    std::optional<native::Handle> opened = native::openRegularFile(path, followLink);
    // Tells a missing name from one that is there but was not opened, such as a folder: the latter
    // gives nothing, without trying other spellings.
    if (!opened && !exists(path)) {
        path = lookup(dir, name);
        opened = native::openRegularFile(path, followLink);
    }
    if (!opened) {
        return std::nullopt;
    }
    // The handle gets its owner before check() can throw. The check comes after the open, so a
    // missing file does not count as an open operation.
    FileHandle handle(*opened);
    faults_.check(FileOperation::Open, path);
    return InputFile(std::move(handle), path, faults_);
}

OutputFile FileSystem::createNew(const std::string& path) {
    faults_.check(FileOperation::Create, path);
    return OutputFile(FileHandle(native::createExclusive(path)), path, faults_);
}

} // namespace zelk
