#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zelk::fixtures {

// A process that looks like a running program of the game: a waiting shell whose command line
// holds the words of the test's choosing (a Linux or a Wine path), in a working folder and with
// extra environment variables, run from the shell's file or a copy of it; on Windows, a
// program that runs from the file the first word names. Ended when dropped or by end().
class FakeProgram {
public:
    explicit FakeProgram(std::vector<std::string> commandLine,
                         const std::string& workingFolder = "/",
                         const std::vector<std::string>& environment = {},
                         const std::string& shell = "/bin/sh");
    ~FakeProgram();
    FakeProgram(const FakeProgram&) = delete;
    FakeProgram& operator=(const FakeProgram&) = delete;

    void end();

private:
#ifdef _WIN32
    std::intptr_t process_ = 0; // the process's handle
    std::intptr_t input_ = 0;   // the write end of the pipe it waits on
#else
    pid_t pid_ = -1;
    int input_ = -1; // the write end of the pipe the shell waits on
#endif
};

// A program of the game started as a player starts it: through Wine on Linux, itself on Windows.
inline std::vector<std::string> startedAsPlayersDo(const std::string& program) {
#ifdef _WIN32
    return {program};
#else
    return {"wine", program};
#endif
}

// The program's path as messages name it: as the system names the file a process runs from
// (C:\\...\\QX_Starter.exe on Windows).
inline std::string shownProgramPath(const std::string& program) {
    return std::filesystem::path(program).make_preferred().string();
}

} // namespace zelk::fixtures
