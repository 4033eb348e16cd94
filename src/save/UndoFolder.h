#pragma once

#include "platform/FileSystem.h"
#include "save/UndoHistory.h"
#include "save/UndoRecord.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

// What a record keeps: the game files to keep as they are now (each one that exists is kept,
// the others are recorded as absent), where the cars lie, what the front end registers, and the
// step of the history the record belongs to.
struct UndoDraft {
    std::string savedAt;
    RecordedCommand command = RecordedCommand::Save;
    std::vector<std::string> paths; // relative to the game folder
    std::vector<std::string> installedCars;
    std::vector<std::string> parkedCars;
    std::vector<std::string> registeredSceneries;
    std::vector<std::string> backupFolders;
    std::optional<StepSummary> step{};
    std::vector<std::string> trashed{}; // as UndoRecord's
    std::vector<std::string> untrashed{};
};

// How a step changes the history once it is done.
struct HistoryChange {
    enum class Kind {
        NewStep, // a save or a restore: the newest step to undo; nothing is left to redo
        Undone,  // the last step to undo went back; its record made is the next to redo
        Redone,  // the next step to redo went forward; its record made is the last to undo
    };
    Kind kind = Kind::NewStep;
    std::uint64_t taken = 0; // Undone, Redone: the record put back
    std::uint64_t made = 0;  // the step's own record
    int limit = 0;           // NewStep: at most this many steps to undo stay; 0: all
};

// The undo folder of a game folder ("rumm.undo"): the history of the last saves, with the record
// of each step and the files it kept, and what the last step left. A step's record is written
// beside the history before the step changes anything; the history then takes it in one rename,
// so that a kill leaves the history before the step or after it.
class UndoFolder {
public:
    UndoFolder(FileSystem& files, std::string gameRoot);

    // Nothing when the history cannot be used (edited, truncated, a link in its place); none
    // when there is no history.
    std::optional<UndoHistory> history();
    // Nothing when there is no record of the generation or it cannot be used.
    std::optional<UndoRecord> recordOf(std::uint64_t generation);
    // The record Undo takes back: the last save's, restore's or redo's; nothing when there is
    // none.
    std::optional<UndoRecord> record();
    std::optional<AfterSave> after();
    // A record written by prepare() that the history does not hold (yet).
    std::optional<UndoRecord> prepared(std::uint64_t generation);

    // Keeps each existing file of the draft by a second link where the disk has them, else by a
    // complete copy, and writes its record beside the history, all of it durable. Not within a
    // FolderSyncBatch: the record is durable when this returns.
    UndoRecord prepare(const UndoDraft& draft);
    // The history takes the step, with a note of what it left (the sceneries registered, the
    // files of every record as they are now); the records and kept files it no longer holds go,
    // and temporaries that a kill left behind. Once more after a kill, it ends what the kill
    // cut short.
    void commit(const HistoryChange& change, const std::vector<std::string>& registered);
    // The newest record there is, in the history or prepared: a save's own while it runs, as
    // nothing else may change the folder before it completes.
    std::optional<UndoRecord> newestRecord();
    // The records the history does not hold go with the files they kept.
    void dropPrepared();
    // A kept file that is still the game file itself (one the undo left as it was, or kept at
    // the player's word) would change as the game writes that file in place: it becomes a copy
    // of its own, in one rename.
    void keepCopiesOfLiveFiles(const UndoRecord& record);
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
    // The stamp of each file of the record that is there now.
    std::map<std::string, native::FileStamp> stampsNow(const UndoRecord& record);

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
    std::string entry(const std::string& name) const;
    std::optional<UndoRecord> readRecord(const std::string& name);
    // The history once the step is taken; an IoError when it does not follow from the one here.
    UndoHistory takeStep(const HistoryChange& change);
    // The newest generation the history names; 0 for none.
    std::uint64_t newestInHistory();
    // The history of a folder that an older version kept: its one record and what it left.
    std::optional<UndoHistory> olderHistory();
    // The paths of the files a record keeps, read from its file alone.
    std::vector<std::string> recordedPathsOf(std::uint64_t generation);
    // The note: what the folder holds now of every record the history names.
    AfterSave noteNow(const UndoHistory& history, std::uint64_t made,
                      const std::vector<std::string>& registered);
    void writeHistory(const std::string& folder, const UndoHistory& history);
    // Removes the listed entries that the history does not hold: records and kept files of
    // other generations, the files of an older version's record, temporaries a kill left.
    void removeStaleEntries(const std::string& folder, const std::vector<DirEntry>& entries,
                            const UndoHistory& history);

    FileSystem& files_;
    std::string gameRoot_;
    mutable std::optional<std::string> folder_;
    mutable bool inside_ = true;
};

} // namespace zelk
