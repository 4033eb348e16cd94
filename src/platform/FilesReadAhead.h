#pragma once

#include "platform/ByteFiles.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zelk {

class FileSystem;

// Opens the file called name in each of many folders, in their order, as FileSystem::openFile
// would one at a time, while a few threads open and read the next ones ahead: a scan opens
// thousands of small files, and waiting for each open and read in turn is most of its time.
// What the caller sees (the fault plan's operations in their order, the errors, a name found in
// another letter case) is what one openFile() after another would give.
class FilesReadAhead {
public:
    // What the caller does with the file of folder index. The threads run it too, on the files
    // they read ahead, when the fault plan can fail nothing (so that no operation's outcome
    // depends on its turn); it must then touch nothing but what belongs to that index, and it
    // stores any IoError itself.
    using ReadFile = std::function<void(std::size_t index, InputFile& file)>;

    FilesReadAhead(FileSystem& files, std::vector<std::string> folders, std::string name,
                   ReadFile readFile);
    ~FilesReadAhead();
    FilesReadAhead(const FilesReadAhead&) = delete;
    FilesReadAhead& operator=(const FilesReadAhead&) = delete;

    // The next folder's file, given to readFile unless a thread did: false when the folder has
    // no such regular file. Throws the IoError openFile() would.
    bool next();

private:
    struct Slot {
        bool opened = false;
        std::string path;
        std::string firstBlock;
        std::exception_ptr openFailure;
        std::exception_ptr readFailure;
        std::exception_ptr readFileFailure; // anything but an IoError, from readFile
        bool readByThread = false;
        int readsByThread = 0; // the read operations readFile made, each a block
    };

    Slot readAhead(std::size_t index) const;
    // Reads the files of the run into their slots, and gives them to readFile where threads
    // may read.
    void readRun(std::size_t run);
    void work();

    FileSystem& files_;
    const std::vector<std::string> folders_;
    const std::string name_;
    const ReadFile readFile_;
    const bool threadsRead_;
    std::vector<Slot> slots_;
    std::size_t taken_ = 0; // files, by next()
    // The threads take the files in runs of a few dozen, so that they and next() wait for each
    // other once a run, not once a file.
    std::size_t runsClaimed_ = 0;
    std::size_t runsFinished_ = 0; // by next()
    std::vector<bool> runReady_;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable runReadied_;
    std::condition_variable roomAhead_;
    std::vector<std::thread> threads_;
};

} // namespace zelk
