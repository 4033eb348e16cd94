#pragma once

#include <optional>
#include <string>

namespace zelk {

// Hands documents and programs to the desktop. Paths are passed whole, never composed into a
// command line.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens a document or web address with the program the desktop associates with it; false
    // when no program could be asked to.
    virtual bool open(const std::string& document) = 0;
    // Why the program file could not be started here, or nothing when it can be.
    virtual std::optional<std::string> launchProblem(const std::string& program) = 0;
    // Starts a program with the given working directory; false when it did not start.
    virtual bool start(const std::string& program, const std::string& workingDirectory) = 0;
};

} // namespace zelk
