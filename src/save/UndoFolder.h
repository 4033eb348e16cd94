#pragma once

#include "platform/FileSystem.h"
#include "save/UndoRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace zelk {

// What a record keeps: the game files to keep as they are now (each one that exists is kept,
// the others are recorded as absent), where the cars lie, what the front end registers.
struct UndoDraft {
    std::string savedAt;
    RecordedCommand command = RecordedCommand::Save;
    std::vector<std::string> paths; // relative to the game folder
    std::vector<std::string> installedCars;
    std::vector<std::string> parkedCars;
    std::vector<std::string> registeredSceneries;
    std::vector<std::string> backupFolders;
};

// The undo folder of a game folder ("rumm.undo"): the record of the last save with the files it
// kept, and what that save left. A new record is prepared beside the current one and takes its
// place in one rename, so that a kill leaves one whole record or the other.
class UndoFolder {
public:
    UndoFolder(FileSystem& files, std::string gameRoot);

    // The current record; nothing when there is none or it cannot be used.
    std::optional<UndoRecord> record();
    // Whether there is a record, usable or not.
    bool hasRecordFile();
    std::optional<AfterSave> after();
    // Whether a prepared record waits to take the current one's place.
    bool hasPrepared();
    std::optional<UndoRecord> prepared();

    // Keeps each existing file of the draft by a second link where the disk has them, else by a
    // complete copy, and writes the record beside the current one, all of it durable. Not
    // within a FolderSyncBatch: the record is durable when this returns.
    UndoRecord prepare(const UndoDraft& draft);
    // The prepared record, if any, becomes the current one; kept files of other records go, and
    // temporaries that a kill left behind.
    // Once more after a kill, it ends what the kill cut short.
    void commit();
    // The prepared record, if any, goes with the files it kept; the current one stays.
    void dropPrepared();
    // A kept file that is still the game file itself (one the undo left as it was, or kept at
    // the player's word) would change as the game writes that file in place: it becomes a copy
    // of its own, in one rename.
    void keepCopiesOfLiveFiles(const UndoRecord& record);
    // prepare() and commit() at once, for a record that nothing needs to wait beside the current
    // one: one rename and one folder sync fewer.
    UndoRecord replaceRecord(const UndoDraft& draft);
    void writeAfter(const AfterSave& after);
    // The stamped backups the saves made (oldest first); none when there is no list or it
    // cannot be used, so that nothing is ever taken for one.
    std::vector<MadeBackup> madeBackups();
    // Whether there is a list that cannot be used (edited, truncated, leading outside).
    bool madeBackupsDamaged();
    void writeMadeBackups(const std::vector<MadeBackup>& made);
    // The front ends the saves wrote; nothing when there is no note (a folder saved before the
    // program kept one) or it cannot be used, so that nothing is taken for an update.
    std::optional<WrittenFrontEnds> writtenFrontEnds();
    // Durable when it returns: a save notes what it writes before it replaces the files.
    void writeWrittenFrontEnds(const WrittenFrontEnds& written);

    std::string keptPath(const KeptFile& file) const;
    std::string gamePath(const std::string& relative) const;
    // The stamp of each file of the record, as it is now.
    AfterSave stampsNow(const UndoRecord& record, std::vector<std::string> registered);

private:
    // Nothing for a list that cannot be used, none for no list.
    std::optional<std::vector<MadeBackup>> readMadeBackups();
    const std::string& folderPath() const;
    bool isInside() const;
    // The folder, for writing into; a Refusal when it is not a folder of the game folder.
    const std::string& writableFolderPath() const;
    // The undo folder's entries, the folder made when there is none.
    std::vector<DirEntry> listMadeFolder(const std::string& folder);
    // The kept files of a new record in folder, whose entries are listed, and the record that
    // names them.
    UndoRecord keepFiles(const UndoDraft& draft, const std::string& folder,
                         const std::vector<DirEntry>& entries);
    void keepLinksAsCopies(UndoRecord& record, const std::string& folder);
    std::string entry(const char* name) const;
    void removeOtherKeptFiles(std::uint64_t generation);
    // Removes the listed kept files of other generations and the temporaries a kill left.
    void removeStaleEntries(const std::string& folder, const std::vector<DirEntry>& entries,
                            std::uint64_t generation);

    FileSystem& files_;
    std::string gameRoot_;
    mutable std::optional<std::string> folder_;
    mutable bool inside_ = true;
};

} // namespace zelk
