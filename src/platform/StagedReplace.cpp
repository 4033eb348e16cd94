// Writing beside a file and replacing it in one step, backups by copy or second link, and the
// folder syncs that make each durable, one by one or batched.
#include "platform/FileSystem.h"
#include "platform/FolderNames.h"
#include "platform/IoError.h"
#include "platform/NativeFiles.h"
#include "platform/StagedFile.h"
#include "text/AsciiCase.h"

#include <cerrno>

namespace zelk {
namespace {

using folder_names::entryNames;
using folder_names::nameOf;
using folder_names::parentOf;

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

void FileSystem::copy(const std::string& from, const std::string& to) {
    faults_.check(FileOperation::Create, to);
    refuseTakenName(to);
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
        throw IoError::fromErrno(EPERM, newName);
    }
    native::link(existing, newName);
}

void FileSystem::replace(const std::string& temporary, const std::string& target) {
    faults_.check(FileOperation::Rename, target);
    const std::string dir = parentOf(target);
    if (const std::optional<std::string> existing = replacedFile(dir, nameOf(target))) {
        if (native::isReadOnly(*existing)) {
            throw IoError::readOnly(target);
        }
        native::keepAccess(temporary, *existing);
    }
    native::renameReplacing(temporary, target);
    syncFolder(dir);
    removeOtherSpellings(target);
}

void FileSystem::syncFolder(const std::string& dir) {
    if (batchedSyncs_) {
        batchedSyncs_->insert(dir);
        return;
    }
    syncFolderNow(dir);
}

void FileSystem::syncFolderNow(const std::string& dir) {
    if (batchedSyncs_) {
        batchedSyncs_->erase(dir);
    }
    faults_.check(FileOperation::SyncFolder, dir);
    native::syncFolder(dir);
}

void FileSystem::syncWritten(const std::string& top, const std::vector<std::string>& files,
                             const std::vector<std::string>& folders) {
    faults_.check(FileOperation::SyncDisk, top);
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

FolderSyncBatch::FolderSyncBatch(FileSystem& files) : files_(files) {
    files_.batchedSyncs_.emplace();
}

FolderSyncBatch::~FolderSyncBatch() {
    try {
        close();
    } catch (const IoError&) {
        // The run has failed already, or close() said so: its journal stays either way.
    }
}

void FolderSyncBatch::close() {
    if (!files_.batchedSyncs_) {
        return;
    }
    const std::set<std::string> owed = std::move(*files_.batchedSyncs_);
    files_.batchedSyncs_.reset();
    for (const std::string& dir : owed) {
        files_.syncFolder(dir);
    }
}

} // namespace zelk
