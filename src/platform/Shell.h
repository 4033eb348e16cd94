#pragma once

#include <string>

namespace zelk {

// Hands documents and programs to the desktop. Paths are passed whole, never composed into a
// command line.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens a document or web address with the program the desktop associates with it.
    virtual void open(const std::string& document) = 0;
    // Starts a program with the given working directory.
    virtual void start(const std::string& program, const std::string& workingDirectory) = 0;
};

} // namespace zelk
