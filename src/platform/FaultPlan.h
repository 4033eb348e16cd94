#pragma once

#include <string>
#include <vector>

namespace zelk {

// The kinds of file operation, as a fault plan's log names them.
enum class FileOperation {
    Open,
    Read,
    Create,
    Write,
    SyncFile,
    Close,
    List,
    MakeFolder,
    Move,
    Rename,
    Link,
    Remove,
    SyncFolder,
    SyncDisk,
    Trash,
};

struct LoggedOperation {
    FileOperation operation;
    std::string path;
    bool operator==(const LoggedOperation&) const = default;
};

// Lets tests make any file operation fail on demand: the n-th operation counted from now,
// or every operation on a named path. Production code never arms it.
class FaultPlan {
public:
    void failOperation(int n);
    // At the n-th operation from now the process ends at once, as if killed.
    void endProcessAt(int n);
    static constexpr int kEndedExitCode = 86;
    void failPath(const std::string& path);
    // Every operation of this kind fails, on any path.
    void failEvery(FileOperation operation) { failingOperations_.push_back(operation); }
    void clear();

    // Counts one operation on path; throws IoError when the plan says it fails.
    void check(FileOperation operation, const std::string& path);

    // From now on every operation checked is kept in log(), so that tests can see the order of
    // writes, syncs and renames that makes a file durable. clear() keeps the log.
    void startLog() { logging_ = true; }
    const std::vector<LoggedOperation>& log() const { return log_; }

    // The armed n-th operation has not come yet.
    bool pending() const { return failAt_ > seen_; }
    // Some operation from now on may fail or end the process.
    bool canFail() const {
        return pending() || !failingPaths_.empty() || !failingOperations_.empty();
    }
    // The operations checked so far.
    int operationCount() const { return seen_; }

    // Plays a disk that lacks a feature, so that the forms used on such disks are tested on
    // any disk. clear() keeps these: they describe the disk, not a failure.
    void emulateNoRenameFlags() { noRenameFlags_ = true; }
    void emulateNoHardLinks() { noHardLinks_ = true; }
    bool renameFlagsMissing() const { return noRenameFlags_; }
    bool hardLinksMissing() const { return noHardLinks_; }

private:
    int seen_ = 0;
    int failAt_ = 0;
    bool endProcess_ = false;
    std::vector<std::string> failingPaths_;
    std::vector<FileOperation> failingOperations_;
    bool noRenameFlags_ = false;
    bool noHardLinks_ = false;
    bool logging_ = false;
    std::vector<LoggedOperation> log_;
};

} // namespace zelk
