/*
 * Copies the arguments after argv[0]; argc 0 gives an empty list.
 */
#include "platform/ProgramArguments.h"

#include <algorithm>

namespace zelk {

std::vector<std::string> programArguments(int argc, char* argv[]) {
    return {argv + std::min(argc, 1), argv + argc};
}

} // namespace zelk
