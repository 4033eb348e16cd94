#include "platform/ByteFiles.h"

#include "platform/FaultPlan.h"
#include "platform/IoError.h"

#include <cerrno>
#include <unistd.h>

namespace zelk {

void FileCloser::operator()(std::FILE* file) const {
    std::fclose(file);
}

InputFile::InputFile(FileHandle handle, std::string path, FaultPlan& faults)
    : handle_(std::move(handle)), path_(std::move(path)), faults_(&faults) {}

std::string InputFile::read(std::size_t count) {
    std::string bytes(count, '\0');
    readInto(bytes.data(), count);
    return bytes;
}

void InputFile::readInto(char* buffer, std::size_t count) {
    faults_->check(path_);
    if (count == 0) {
        return;
    }
    const std::size_t got = std::fread(buffer, 1, count, handle_.get());
    if (got == count) {
        return;
    }
    if (std::ferror(handle_.get())) {
        throw IoError::fromErrno(errno != 0 ? errno : EIO, path_);
    }
    throw IoError::endOfFile(path_);
}

std::string InputFile::readSome(std::size_t count) {
    faults_->check(path_);
    std::string bytes(count, '\0');
    const std::size_t got = std::fread(bytes.data(), 1, count, handle_.get());
    if (got < count && std::ferror(handle_.get())) {
        throw IoError::fromErrno(errno != 0 ? errno : EIO, path_);
    }
    bytes.resize(got);
    return bytes;
}

OutputFile::OutputFile(FileHandle handle, std::string path, FaultPlan& faults)
    : handle_(std::move(handle)), path_(std::move(path)), faults_(&faults) {}

void OutputFile::write(std::string_view bytes) {
    faults_->check(path_);
    if (!bytes.empty() &&
        std::fwrite(bytes.data(), 1, bytes.size(), handle_.get()) != bytes.size()) {
        throw IoError::fromErrno(errno != 0 ? errno : EIO, path_);
    }
}

void OutputFile::sync() {
    faults_->check(path_);
    if (std::fflush(handle_.get()) != 0 || ::fsync(fileno(handle_.get())) != 0) {
        throw IoError::fromErrno(errno != 0 ? errno : EIO, path_);
    }
}

void OutputFile::close() {
    faults_->check(path_);
    std::FILE* file = handle_.release();
    if (file != nullptr && std::fclose(file) != 0) {
        throw IoError::fromErrno(errno != 0 ? errno : EIO, path_);
    }
}

} // namespace zelk
