#include "platform/ByteFiles.h"

#include "platform/FaultPlan.h"
#include "platform/IoError.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk {

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.release();
    }
    return *this;
}

int FileDescriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

InputFile::InputFile(FileDescriptor fd, std::string path, FaultPlan& faults)
    : fd_(std::move(fd)), path_(std::move(path)), faults_(&faults) {}

bool InputFile::refill() {
    faults_->check(FileOperation::Read, path_);
    if (!block_) {
        block_ = std::make_unique_for_overwrite<char[]>(kFileBlockSize);
    }
    ssize_t got = 0;
    do {
        got = ::read(fd_.get(), block_.get(), kFileBlockSize);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        throw IoError::fromErrno(errno, path_);
    }
    end_ = static_cast<std::size_t>(got);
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

std::string InputFile::readSome(std::size_t count) {
    std::string bytes;
    appendSome(bytes, count);
    return bytes;
}

std::int64_t InputFile::seek(std::int64_t offset, int whence) {
    if (whence == SEEK_CUR) {
        offset -= static_cast<std::int64_t>(end_ - next_); // the descriptor is ahead of the reader
    }
    const off_t at = ::lseek(fd_.get(), static_cast<off_t>(offset), whence);
    if (at < 0) {
        throw IoError::fromErrno(errno, path_);
    }
    next_ = end_ = 0;
    return at;
}

std::uint64_t InputFile::size() const {
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0) {
        throw IoError::fromErrno(errno, path_);
    }
    return static_cast<std::uint64_t>(status.st_size);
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

OutputFile::OutputFile(FileDescriptor fd, std::string path, FaultPlan& faults)
    : fd_(std::move(fd)), path_(std::move(path)), faults_(&faults) {
    pending_.reserve(kFileBlockSize);
}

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
        const ssize_t done = ::write(fd_.get(), pending_.data() + written, chunk);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            throw IoError::fromErrno(done < 0 ? errno : ENOSPC, path_);
        }
        written += static_cast<std::size_t>(done);
    }
    pending_.clear();
}

void OutputFile::sync() {
    writePending();
    faults_->check(FileOperation::SyncFile, path_);
    if (::fsync(fd_.get()) != 0) {
        throw IoError::fromErrno(errno, path_);
    }
}

void OutputFile::close() {
    writePending();
    faults_->check(FileOperation::Close, path_);
    if (::close(fd_.release()) != 0) {
        throw IoError::fromErrno(errno, path_);
    }
}

} // namespace zelk
