#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace zelk::fixtures {

// A process that looks like a running program of the game: a waiting shell whose command line
// holds the words of the test's choosing (a Linux or a Wine path), in a working folder and with
// extra environment variables; ended when dropped or by end().
class FakeProgram {
public:
    explicit FakeProgram(std::vector<std::string> commandLine,
                         const std::string& workingFolder = "/",
                         const std::vector<std::string>& environment = {});
    ~FakeProgram();
    FakeProgram(const FakeProgram&) = delete;
    FakeProgram& operator=(const FakeProgram&) = delete;

    void end();

private:
    pid_t pid_ = -1;
    int input_ = -1; // the write end of the pipe the shell waits on
};

} // namespace zelk::fixtures
