#pragma once

#include "platform/ByteFiles.h"
#include "platform/FaultPlan.h"
#include "platform/NativeFiles.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zelk {

class StagedFile;

// The file system with the semantics the game's Windows folders rely on: fixed names are found
// whatever their letter case on disk, moves and copies never replace an existing target (in
// any letter case), listings include hidden entries and come in the order the game's file
// system lists them: by name, compared byte by byte with a-z upper-cased, ties broken by the
// bytes as they are.
// Failures are IoError; every operation can be made to fail through faults().
class FileSystem {
public:
    static std::string join(std::string_view dir, std::string_view name);

    // The path of the entry of dir called name: the exact spelling when it exists, else the
    // first entry in listing order whose name differs only in the letter case of a-z, else
    // dir/name as given (so that a new entry gets the given spelling).
    std::string lookup(const std::string& dir, std::string_view name) const;
    // lookup() applied to each name in turn, starting at root.
    std::string locate(const std::string& root,
                       std::initializer_list<std::string_view> names) const;

    // The path of the regular file called name in dir, found as lookup() finds it; empty when
    // there is none. One status query when the name is spelled as on disk.
    std::string findFile(const std::string& dir, std::string_view name) const;

    bool exists(const std::string& path) const;
    bool isDirectory(const std::string& path) const;
    bool isFile(const std::string& path) const;
    // A regular file itself, not a link to one.
    bool isFileNotLink(const std::string& path) const;
    std::string currentDirectory() const;

    std::vector<DirEntry> list(const std::string& dir);
    // The names in dir turned to upper case (a-z only), to find clashes in any letter case
    // without a listing per name; empty for a folder that cannot be listed.
    std::unordered_multiset<std::string> upperCaseNames(const std::string& dir) const;
    void createDirectory(const std::string& path);
    // Fails, changing nothing, when the target exists in any letter case. The copy is written
    // under a temporary name and takes the target's name only when complete.
    void copy(const std::string& from, const std::string& to);
    // A second name for an existing file; fails like move() when the name is taken. Fails too
    // where the file system has no links, so callers fall back to copy().
    void link(const std::string& existing, const std::string& newName);
    // As link(), for many new names in one folder: the caller has listed the folder once and
    // made each name free in every spelling (the disk still refuses a name taken exactly), and
    // the new names are durable only with the caller's next sync of the folder.
    void linkUnsynced(const std::string& existing, const std::string& newName);
    void remove(const std::string& path);
    // Moves a file to the system's trash instead of removing it.
    void moveToTrash(const std::string& path);
    // Empty when the system's trash can take path; else why not.
    std::string whyTrashCannotTake(const std::string& path) const;
    // The newest item of the system's trash that came from path.
    std::optional<native::TrashedItem> findInTrash(const std::string& path) const;
    // Moves the item back to path, which must not exist in any letter case.
    void restoreFromTrash(const native::TrashedItem& item, const std::string& path);
    // Removes an empty folder.
    void removeFolder(const std::string& path);
    // Removes a folder and everything in it, and nothing outside it: a link inside is removed as
    // a link, never followed, and a folder of another disk mounted inside is not entered (an
    // IoError, with what was removed before it gone). A path that is a link is refused. The
    // entry of path called last goes after all others, so that a removal cut short leaves it.
    void removeTree(const std::string& path, std::string_view last = {});
    // Makes the entries of dir durable, as the last step of a rename, a link or an unpacking;
    // while a FolderSyncBatch is open, once for the batch.
    void syncFolder(const std::string& dir);
    // Syncs the folder at once, batch or not: for a name that must be durable before what the run
    // does next.
    void syncFolderNow(const std::string& dir);
    // Makes durable the files and folders written below top, at once: one flush of its disk
    // where the system has one, far cheaper than a sync of each of thousands of new files; else
    // each file, then each folder (innermost first), in turn.
    void syncWritten(const std::string& top, const std::vector<std::string>& files,
                     const std::vector<std::string>& folders);
    // Atomically puts a completed temporary file in place of target, replacing it, and makes
    // the new name durable. The new file keeps the owner and permission bits of the one it
    // replaces; a file whose owner may not write it is refused (IoError::readOnly). Another
    // file of the target's name in another letter case is removed afterwards, so that the
    // folder never keeps two spellings of one file.
    void replace(const std::string& temporary, const std::string& target);
    // The file exists and its owner may not write it: a save will not replace it.
    bool isReadOnly(const std::string& path) const;
    // Nothing when path is no regular file.
    std::optional<native::FileStamp> stampOf(const std::string& path) const;

    InputFile openRead(const std::string& path);
    // Writes the whole file at from to `to`, which shows from's time of last change once in
    // place, as a copy on Windows does: a file put back shows when the game wrote it.
    void copyInto(const std::string& from, StagedFile& to);
    // Opens the regular file called name in dir, found as lookup() finds it; nothing when there
    // is none, or, without followLink, when name is a link. Spelled as on disk, the file costs
    // one open and no other look-up.
    std::optional<InputFile> openFile(const std::string& dir, std::string_view name,
                                      bool followLink = true);
    // Creates a new file; fails when the name exists, so no file is ever emptied in place.
    OutputFile createNew(const std::string& path);

    FaultPlan& faults() { return faults_; }

private:
    friend class FolderPairMover;
    // The rename itself: fails when the target exists with exactly that name. Disks without a
    // no-replace rename move folders only.
    void renameNoReplace(const std::string& from, const std::string& to);
    // Removes the entries of path's folder that spell its name in another letter case and are
    // another file than path.
    void removeOtherSpellings(const std::string& path);
    // The first entry of dir in listing order whose name differs from name only in the letter
    // case of a-z.
    std::optional<std::string> otherSpelling(const std::string& dir, std::string_view name) const;
    // The file a replace of dir/name takes the place of, in any spelling; nothing when there is
    // none. One look-up when the name is spelled as on disk.
    std::optional<std::string> replacedFile(const std::string& dir, std::string_view name) const;
    void removeTreeOnVolume(const std::string& path, std::uint64_t volume, std::string_view last);

    friend class FolderSyncBatch;
    FaultPlan faults_;
    // The folders whose syncs an open batch owes; nothing while none is open.
    std::optional<std::set<std::string>> batchedSyncs_;
};

// Gathers the folder syncs that the renames, replaces and links of a run owe, and makes them
// once a folder when it closes: a save that replaces both files of 32 profiles syncs each
// profile's folder once, not twice. Only for runs whose journal stays until the batch has
// closed, so that a crash before then is completed by the next start. As without a batch, a
// file is synced before it takes its name, a backup (a link or a copy) is durable before the
// file it keeps is replaced, and a folder is synced before another spelling of a name in it
// goes.
class FolderSyncBatch {
public:
    explicit FolderSyncBatch(FileSystem& files);
    // Makes the gathered syncs, if close() did not.
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;

    // Makes the gathered syncs, failing as syncFolder() does; the batch ends.
    void close();

private:
    FileSystem& files_;
};

// Moves folders between two folders. A move fails, changing nothing, when an entry of the
// name exists in the target folder in any letter case. Each folder is listed once, not at
// every move: a save moves thousands of car folders between the same two folders.
class FolderPairMover {
public:
    FolderPairMover(FileSystem& files, std::string first, std::string second);
    // With the names of both folders as upperCaseNames() gives them, listed just before by a
    // caller that needed them too.
    FolderPairMover(FileSystem& files, std::string first,
                    std::unordered_multiset<std::string> firstUpperNames, std::string second,
                    std::unordered_multiset<std::string> secondUpperNames);

    // Moves the entry called name out of one folder into the other (into second if toSecond).
    void move(const std::string& name, bool toSecond);

private:
    struct Folder {
        std::string path;
        std::unordered_multiset<std::string> upperNames;
    };

    FileSystem& files_;
    Folder first_;
    Folder second_;
};

} // namespace zelk
