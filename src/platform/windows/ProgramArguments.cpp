/*
 * Takes the arguments from the system's UTF-16 command line, leaves out the program's own name in
 * entry 0, and gives an empty list when the line cannot be split.
 */
#include "platform/ProgramArguments.h"

#include "platform/windows/WindowsCalls.h"

#include <windows.h>
// shellapi.h needs what windows.h declares.
#include <shellapi.h>

namespace zelk {

std::vector<std::string> programArguments(int, char*[]) {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(windows::nameFromWide(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

} // namespace zelk
