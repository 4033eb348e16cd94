/*
 * Reads and writes files a block of 64 KiB at a time, so that small pieces need few file
 * operations. An InputFile draws on bytes in memory, a first block read ahead or an open file;
 * refill() hides which, and the reading calls take their bytes from the window between next_ and
 * end_ that it fills. An OutputFile gathers bytes in pending_ until a block is full, so sync() or
 * close() must follow the last write for the rest to reach the file.
 */
#include "platform/ByteFiles.h"

#include "platform/FaultPlan.h"
#include "platform/IoError.h"

#include <algorithm>
#include <cstdio>

namespace zelk {

FileHandle::~FileHandle() {
    native::closeQuietly(handle_);
}

// Without the self test, a handle moved onto itself would be closed and then kept as if still
// open.
FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        native::closeQuietly(handle_);
        handle_ = other.release();
    }
    return *this;
}

native::Handle FileHandle::release() {
    const native::Handle handle = handle_;
    handle_ = native::kNoHandle;
    return handle;
}

InputFile::InputFile(FileHandle file, std::string path, FaultPlan& faults)
    : file_(std::move(file)), path_(std::move(path)), faults_(&faults) {}

// The constructor needs a plan, so an empty one is passed and then dropped. The null faults_ is
// what tells refill(), seek() and size() to use memory_ and leave file_ alone.
InputFile InputFile::ofBytes(std::string bytes, std::string name) {
    static FaultPlan none;
    InputFile input(FileHandle(), std::move(name), none);
    input.faults_ = nullptr;
    input.memory_ = std::move(bytes);
    return input;
}

// firstBlock must hold at most kFileBlockSize bytes: readAheadBlock() copies it whole into block_,
// and takes a shorter one for the whole file. A readFailure is thrown by the first refill(), not
// here.
InputFile InputFile::readAhead(std::string path, FaultPlan& faults, std::string firstBlock,
                               std::exception_ptr readFailure) {
    InputFile input(FileHandle(), std::move(path), faults);
    input.readAhead_ = true;
    input.memory_ = std::move(firstBlock);
    input.readFailure_ = std::move(readFailure);
    return input;
}

std::size_t InputFile::readAheadBlock() {
    if (readFailure_) {
        std::rethrow_exception(readFailure_);
    }
    if (memoryAt_ == 0 && !memory_.empty()) {
        std::copy_n(memory_.data(), memory_.size(), block_.get());
        memoryAt_ = memory_.size();
        return memory_.size();
    }
    if (memory_.size() < kFileBlockSize) { // the block read ahead held the whole file
        return 0;
    }
    openAgain();
    return native::read(file_.get(), block_.get(), kFileBlockSize, path_);
}

// The seek needs memoryAt_, so it comes before the reset: 0 if the block was not handed out yet,
// else the block's length. The window in block_ is left alone, so bytes waiting there are still
// read first.
void InputFile::openAgain() {
    file_ = FileHandle(native::openForReading(path_));
    native::seek(file_.get(), static_cast<std::int64_t>(memoryAt_), SEEK_SET, path_);
    readAhead_ = false;
    memory_.clear();
    memoryAt_ = 0;
}

bool InputFile::refill() {
    if (!block_) {
        block_ = std::make_unique_for_overwrite<char[]>(kFileBlockSize);
    }
    std::size_t got = 0;
    if (faults_ == nullptr) {
        got = std::min(kFileBlockSize, memory_.size() - memoryAt_);
        std::copy_n(memory_.data() + memoryAt_, got, block_.get());
        memoryAt_ += got;
    } else {
        // Checked even when the block comes from memory, so that a read ahead counts as the same
        // operation as a read from disk.
        faults_->check(FileOperation::Read, path_);
        got = readAhead_ ? readAheadBlock()
                         : native::read(file_.get(), block_.get(), kFileBlockSize, path_);
    }
    end_ = got;
    next_ = 0;
    return got > 0;
}

std::size_t InputFile::appendSome(std::string& out, std::size_t count) {
    if (count <= end_ - next_) { // the common case: a small piece of the current block
        out.append(block_.get() + next_, count);
        next_ += count;
        return count;
    }
    std::size_t appended = 0;
    while (appended < count) {
        if (next_ == end_ && !refill()) {
            break;
        }
        const std::size_t take = std::min(count - appended, end_ - next_);
        out.append(block_.get() + next_, take);
        next_ += take;
        appended += take;
    }
    return appended;
}

// The view points into block_, so it holds only until the next refill() overwrites it.
std::string_view InputFile::buffered() {
    if (next_ == end_ && !refill()) {
        return {};
    }
    return {block_.get() + next_, end_ - next_};
}

std::string InputFile::readSome(std::size_t count) {
    std::string bytes;
    appendSome(bytes, count);
    return bytes;
}

std::int64_t InputFile::seek(std::int64_t offset, int whence) {
    // With a block of 100 bytes read and 10 of them taken, the source stands at 100. Moving by 5
    // becomes 5 - 90 = -85, which lands on 15.
    if (whence == SEEK_CUR) {
        offset -= static_cast<std::int64_t>(end_ - next_); // the descriptor is ahead of the reader
    }
    if (faults_ == nullptr) {
        const auto size = static_cast<std::int64_t>(memory_.size());
        const std::int64_t from = whence == SEEK_SET   ? 0
                                  : whence == SEEK_CUR ? static_cast<std::int64_t>(memoryAt_)
                                                       : size;
        // Clamping keeps memoryAt_ within memory_, so the subtraction in refill() cannot wrap.
        memoryAt_ = static_cast<std::size_t>(std::clamp<std::int64_t>(from + offset, 0, size));
        next_ = end_ = 0;
        return static_cast<std::int64_t>(memoryAt_);
    }
    if (readAhead_) {
        openAgain();
    }
    const std::int64_t at = native::seek(file_.get(), offset, whence, path_);
    next_ = end_ = 0;
    return at;
}

std::uint64_t InputFile::size() {
    if (faults_ == nullptr) {
        return memory_.size();
    }
    if (readAhead_) {
        openAgain();
    }
    return native::size(file_.get(), path_);
}

void InputFile::readAppending(std::string& out, std::size_t count) {
    if (appendSome(out, count) < count) {
        throw IoError::endOfFile(path_);
    }
}

std::string InputFile::read(std::size_t count) {
    std::string bytes;
    readAppending(bytes, count);
    return bytes;
}

OutputFile::OutputFile(FileHandle file, std::string path, FaultPlan& faults)
    : file_(std::move(file)), path_(std::move(path)), faults_(&faults) {
    pending_.reserve(kFileBlockSize);
}

// With 65000 bytes pending, a write of 1000 takes 536 to fill the block, writes it out and leaves
// 464 pending. A full block goes out at once, so write() finds room for at least one byte.
void OutputFile::writeFilling(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t take = std::min(bytes.size(), kFileBlockSize - pending_.size());
        pending_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (pending_.size() == kFileBlockSize) {
            writePending();
        }
    }
}

void OutputFile::writePending() {
    std::size_t written = 0;
    while (written < pending_.size()) {
        faults_->check(FileOperation::Write, path_);
        const std::size_t chunk = std::min(kFileBlockSize, pending_.size() - written);
        const std::size_t done =
            native::write(file_.get(), pending_.data() + written, chunk, path_);
        written += done;
    }
    pending_.clear();
}

void OutputFile::sync() {
    writePending();
    faults_->check(FileOperation::SyncFile, path_);
    native::sync(file_.get(), path_);
}

void OutputFile::close() {
    writePending();
    faults_->check(FileOperation::Close, path_);
    // release() empties file_ before the close runs, so the destructor does not close the same
    // handle again, even if this throws.
    native::close(file_.release(), path_);
}

void OutputFile::abandon() {
    pending_.clear();
    file_ = FileHandle();
}

void copyRest(InputFile& from, OutputFile& to) {
    for (std::string block = from.readSome(kFileBlockSize); !block.empty();
         block = from.readSome(kFileBlockSize)) {
        to.write(block);
    }
}

} // namespace zelk
