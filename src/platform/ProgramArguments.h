#pragma once

#include <string>
#include <vector>

namespace zelk {

// The program's arguments after its name, as the program's files take paths: on Windows read
// from the wide command line (the narrow one loses what the ANSI code page cannot hold) as
// UTF-8; elsewhere as they were given.
std::vector<std::string> programArguments(int argc, char* argv[]);

} // namespace zelk
