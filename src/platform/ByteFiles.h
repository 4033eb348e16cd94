#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace zelk {

class FaultPlan;

struct FileCloser {
    void operator()(std::FILE* file) const;
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A file open read-only as a byte stream. Every read is exact: a file that ends early is an
// IoError, never a short result.
class InputFile {
public:
    InputFile(FileHandle handle, std::string path, FaultPlan& faults);

    std::string read(std::size_t count);
    void readInto(char* buffer, std::size_t count);
    // Reads up to count bytes; fewer only at the end of the file.
    std::string readSome(std::size_t count);
    const std::string& path() const { return path_; }

private:
    FileHandle handle_;
    std::string path_;
    FaultPlan* faults_;
};

// A file created empty for writing. close() reports a failed flush; a file dropped without
// close() is closed silently (its command has already failed).
class OutputFile {
public:
    OutputFile(FileHandle handle, std::string path, FaultPlan& faults);

    void write(std::string_view bytes);
    // Hands everything written so far to the disk, so that a crash cannot lose it.
    void sync();
    void close();
    const std::string& path() const { return path_; }

private:
    FileHandle handle_;
    std::string path_;
    FaultPlan* faults_;
};

} // namespace zelk
