#include "support/FakeProgram.h"

#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zelk::fixtures {
namespace {

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

} // namespace

FakeProgram::FakeProgram(std::vector<std::string> commandLine, const std::string& workingFolder,
                         const std::vector<std::string>& environment, const std::string& shell) {
    // A shell that waits on a pipe with its built-in read, showing the chosen command line after
    // its own two words. It starts no child: a child killed with it could outlive waitpid() for
    // a moment and still show the command line to whoever looks.
    commandLine.insert(commandLine.begin() + 1, {"-c", "read line", "program"});
    std::vector<std::string> variables = environment;
    variables.push_back("PATH=/usr/bin:/bin");
    std::vector<char*> argv = pointers(commandLine);
    std::vector<char*> envp = pointers(variables);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    pid_ = ::fork();
    if (pid_ < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        throw std::runtime_error("cannot start a process");
    }
    if (pid_ == 0) {
        if (::dup2(ends[0], STDIN_FILENO) == STDIN_FILENO && ::chdir(workingFolder.c_str()) == 0) {
            ::execve(shell.c_str(), argv.data(), envp.data());
        }
        ::_exit(127);
    }
    ::close(ends[0]);
    input_ = ends[1];
    // Until the exec, the process still shows the test's own command line.
    const std::string expected = commandLine.front();
    for (int tries = 0; tries < 500; ++tries) {
        try {
            const std::string shown = readFile("/proc/" + std::to_string(pid_) + "/cmdline");
            if (shown.compare(0, expected.size(), expected) == 0) {
                return;
            }
        } catch (const std::runtime_error&) {
            // Not readable yet.
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    end();
    throw std::runtime_error("the process did not start");
}

FakeProgram::~FakeProgram() {
    end();
}

void FakeProgram::end() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
}

} // namespace zelk::fixtures
