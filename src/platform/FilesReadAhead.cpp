/*
 * Reads the file of one name from many folders ahead of the caller, yet hands over results and
 * errors in folder order. Workers claim runs of files under mutex_, fill the slots of a run
 * without the lock and then mark it ready; next() waits at the start of a run and empties its
 * slots one by one. Exceptions are kept in the slot until that file's turn. next() is meant for
 * one calling thread and at most one call per folder, as taken_ is neither locked nor checked
 * against the end.
 */
#include "platform/FilesReadAhead.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <memory>

namespace zelk {
namespace {

// More threads than this gain little: they share the disk and the kernel's look-ups.
constexpr unsigned kMostThreads = 4;
constexpr std::size_t kRunLength = 32;
// A thread is worth starting for this many runs.
constexpr std::size_t kRunsPerThread = 2;
// How far the threads may get ahead of next(), so that memory stays small for any count.
constexpr std::size_t kMostRunsAhead = 8;

// Rounds up, so 65 files make (65 + 31) / 32 = 3 runs, the last with a single file.
std::size_t runCount(std::size_t files) {
    return (files + kRunLength - 1) / kRunLength;
}

} // namespace

FilesReadAhead::FilesReadAhead(FileSystem& files, std::vector<std::string> folders,
                               std::string name, ReadFile readFile)
    : files_(files), folders_(std::move(folders)), name_(std::move(name)),
      readFile_(std::move(readFile)), threadsRead_(!files.faults().canFail()),
      slots_(folders_.size()), runReady_(runCount(folders_.size())) {
    // 100 files make 4 runs and so at most 2 threads; up to 32 files make one run and no thread,
    // and next() then reads each file itself. hardware_concurrency() may return 0, hence the floor
    // of 1.
    const std::size_t wanted =
        std::min<std::size_t>({runReady_.size() / kRunsPerThread,
                               std::max(std::thread::hardware_concurrency(), 1U), kMostThreads});
    for (std::size_t i = 0; i < wanted; ++i) {
        // Started in the body, once all the members that work() uses are constructed.
        threads_.emplace_back([this] { work(); });
    }
}

FilesReadAhead::~FilesReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so that a worker about to sleep cannot miss the notification. A
        // worker in the middle of a run finishes it before join() returns.
        stopping_ = true;
    }
    roomAhead_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

FilesReadAhead::Slot FilesReadAhead::readAhead(std::size_t index) const {
    Slot slot;
    try {
        const std::string& folder = folders_[index];
        slot.path = native::kOpensAnySpelling ? files_.lookup(folder, name_)
                                              : FileSystem::join(folder, name_);
        // Finding nothing is not final: opened stays false, and next() asks openFile(), which also
        // tries other spellings.
        const std::optional<native::Handle> opened = native::openRegularFile(slot.path, true);
        if (!opened) {
            return slot;
        }
        const FileHandle handle(*opened);
        slot.opened = true;
        // A read failure is kept apart from an open failure, because next() must count the open
        // before the read error shows.
        try {
            const auto block = std::make_unique_for_overwrite<char[]>(kFileBlockSize);
            slot.firstBlock.assign(
                block.get(), native::read(handle.get(), block.get(), kFileBlockSize, slot.path));
        } catch (...) {
            slot.readFailure = std::current_exception();
        }
    } catch (...) {
        slot.openFailure = std::current_exception();
    }
    return slot;
}

void FilesReadAhead::readRun(std::size_t run) {
    const std::size_t end = std::min(slots_.size(), (run + 1) * kRunLength);
    for (std::size_t index = run * kRunLength; index < end; ++index) {
        Slot slot = readAhead(index);
        if (threadsRead_ && slot.opened) {
            // A plan of its own counts the reads, for next() to make them in their turn.
            FaultPlan reads;
            InputFile file = InputFile::readAhead(slot.path, reads, std::move(slot.firstBlock),
                                                  std::move(slot.readFailure));
            try {
                readFile_(index, file);
            } catch (...) {
                slot.readFileFailure = std::current_exception();
            }
            slot.readByThread = true;
            slot.readsByThread = reads.operationCount();
        }
        // Needs no lock: each run has one claimant, and next() reads the slots after seeing
        // runReady_ under the mutex.
        slots_[index] = std::move(slot);
    }
}

void FilesReadAhead::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // With runsFinished_ at 0, runs 0 to 7 can be claimed; run 8 waits until next() starts on
        // run 1. That bounds the slots held ahead.
        roomAhead_.wait(lock, [this] {
            return stopping_ || runsClaimed_ == runReady_.size() ||
                   runsClaimed_ < runsFinished_ + kMostRunsAhead;
        });
        if (stopping_ || runsClaimed_ == runReady_.size()) {
            return;
        }
        const std::size_t run = runsClaimed_++;
        lock.unlock();
        readRun(run);
        lock.lock();
        // Written under the lock also because vector<bool> packs neighbouring runs into shared
        // storage.
        runReady_[run] = true;
        runReadied_.notify_all();
    }
}

bool FilesReadAhead::next() {
    // Advanced before anything can throw, so after an error the following call goes on with the
    // next folder.
    const std::size_t index = taken_++;
    Slot slot;
    if (threads_.empty()) {
        slot = readAhead(index);
    } else {
        const std::size_t run = index / kRunLength;
        if (index % kRunLength == 0) {
            std::unique_lock lock(mutex_);
            runsFinished_ = run; // the run before is all taken
            roomAhead_.notify_all();
            if (runsClaimed_ == run) { // no thread has taken it yet: read it here, not wait
                // Claiming the run keeps workers off it while the lock is released for reading.
                ++runsClaimed_;
                lock.unlock();
                readRun(run);
                lock.lock();
                runReady_[run] = true;
            }
            runReadied_.wait(lock, [&] { return runReady_[run]; });
        }
        slot = std::move(slots_[index]);
        // Frees the block and the exceptions now, not when the whole scan ends.
        slots_[index] = Slot();
    }
    if (slot.openFailure) {
        std::rethrow_exception(slot.openFailure);
    }
    if (!slot.opened) { // none, a link to nothing, or spelled otherwise on disk: as one at a time
        std::optional<InputFile> file = files_.openFile(folders_[index], name_);
        if (file) {
            readFile_(index, *file);
        }
        return file.has_value();
    }
    FaultPlan& faults = files_.faults();
    // Replays on the real plan what was done ahead: a file that a thread read in 3 blocks counts
    // here as one open and three reads, in its turn. The openFile() branch above does its own
    // counting.
    faults.check(FileOperation::Open, slot.path);
    if (slot.readByThread) {
        for (int i = 0; i < slot.readsByThread; ++i) {
            faults.check(FileOperation::Read, slot.path);
        }
        if (slot.readFileFailure) {
            std::rethrow_exception(slot.readFileFailure);
        }
        return true;
    }
    InputFile file = InputFile::readAhead(std::move(slot.path), faults, std::move(slot.firstBlock),
                                          std::move(slot.readFailure));
    readFile_(index, file);
    return true;
}

} // namespace zelk
