#pragma once

#include <string>
#include <vector>

namespace zelk {

// Lets tests make any file operation fail on demand: the n-th operation counted from now,
// or every operation on a named path. Production code never arms it.
class FaultPlan {
public:
    void failOperation(int n);
    // At the n-th operation from now the process ends at once, as if killed.
    void endProcessAt(int n);
    static constexpr int kEndedExitCode = 86;
    void failPath(const std::string& path);
    void clear();

    // Counts one operation on path; throws IoError when the plan says it fails.
    void check(const std::string& path);

    // The armed n-th operation has not come yet.
    bool pending() const { return failAt_ > seen_; }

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
    bool noRenameFlags_ = false;
    bool noHardLinks_ = false;
};

} // namespace zelk
