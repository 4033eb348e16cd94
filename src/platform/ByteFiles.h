#pragma once

#include "platform/NativeFiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace zelk {

class FaultPlan;

// An open file (a descriptor, a handle), closed when dropped.
class FileHandle {
public:
    explicit FileHandle(native::Handle handle = native::kNoHandle) : handle_(handle) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : handle_(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;

    native::Handle get() const { return handle_; }
    native::Handle release();

private:
    native::Handle handle_;
};

// Files are read and written in blocks of this size; each block is one file operation, so a
// fault plan can stop a pass at any of them.
inline constexpr std::size_t kFileBlockSize = 65536;

// A file open read-only as a byte stream. Every read is exact: a file that ends early is an
// IoError, never a short result.
class InputFile {
public:
    InputFile(FileHandle file, std::string path, FaultPlan& faults);
    // Bytes already in memory (a file inside an archive), read as a file on disk is; name
    // stands for the path in errors.
    static InputFile ofBytes(std::string bytes, std::string name);
    // A file on disk whose first block was read ahead (FilesReadAhead), or whose first read
    // failed: reading goes on as if it had been opened and read here. Any further block is read
    // from the file opened again.
    static InputFile readAhead(std::string path, FaultPlan& faults, std::string firstBlock,
                               std::exception_ptr readFailure);

    std::string read(std::size_t count);
    // Like read(), appending to out: readers that keep what they read copy it only once.
    void readAppending(std::string& out, std::size_t count);
    // Reads up to count bytes; fewer only at the end of the file.
    std::string readSome(std::size_t count);
    // The bytes of the current block not read yet, the next block read first when none are
    // left; empty at the end of the file. Readers that skip many small pieces look at them here
    // and pass them with skipBuffered(), which takes at most that many.
    std::string_view buffered();
    void skipBuffered(std::size_t count) { next_ += std::min(count, end_ - next_); }
    // Moves the reading position as lseek() does (SEEK_SET, SEEK_CUR or SEEK_END) and gives the
    // new one; readers that jump about an archive need it.
    std::int64_t seek(std::int64_t offset, int whence);
    std::uint64_t size();
    const std::string& path() const { return path_; }

private:
    // Reads the next block; false at the end of the file.
    bool refill();
    // Appends up to count bytes to out; fewer only at the end of the file. Gives how many.
    std::size_t appendSome(std::string& out, std::size_t count);
    // For a file read ahead: the next block from what was read ahead, or from the file opened
    // again past it.
    std::size_t readAheadBlock();
    // Turns a file read ahead into one read from disk, at the same place.
    void openAgain();

    FileHandle file_;
    std::string path_;
    FaultPlan* faults_;  // none for bytes in memory
    std::string memory_; // the bytes of a file in memory, or the block read ahead
    std::size_t memoryAt_ = 0;
    bool readAhead_ = false;
    std::exception_ptr readFailure_; // of the read ahead
    // Left uninitialised: a scan opens thousands of small files, and clearing 64 KiB for each
    // would cost more than reading it.
    std::unique_ptr<char[]> block_;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
};

// A file created empty for writing. close() reports a failed write; a file dropped without
// close() is closed silently (its command has already failed).
class OutputFile {
public:
    OutputFile(FileHandle file, std::string path, FaultPlan& faults);

    // Rewriters write a cell at a time, so the common case stays inline.
    void write(std::string_view bytes) {
        if (bytes.size() < kFileBlockSize - pending_.size()) {
            pending_.append(bytes.data(), bytes.size());
        } else {
            writeFilling(bytes);
        }
    }
    // Hands everything written so far to the disk, so that a crash cannot lose it.
    void sync();
    void close();
    // Closes the file, dropping what was not written yet: its command has failed.
    void abandon();
    const std::string& path() const { return path_; }

private:
    void writeFilling(std::string_view bytes);
    void writePending();

    FileHandle file_;
    std::string path_;
    FaultPlan* faults_;
    std::string pending_;
};

// Writes what is left of from to to, a block at a time.
void copyRest(InputFile& from, OutputFile& to);

} // namespace zelk
