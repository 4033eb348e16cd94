/*
 * Switches stdout and stderr to binary mode, and connects both to the parent process's console
 * when standard output has no usable handle yet.
 */
#include "platform/StandardStreams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace zelk {

// Text mode would write each "\n" as "\r\n".
void writeStandardStreamsAsBytes() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

void writeToTheStartingConsole() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (output != nullptr && output != INVALID_HANDLE_VALUE &&
        ::GetFileType(output) != FILE_TYPE_UNKNOWN) {
        return; // redirected: it goes where it was sent
    }
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::FILE* ignored = nullptr;
        ::freopen_s(&ignored, "CONOUT$", "w", stdout);
        ::freopen_s(&ignored, "CONOUT$", "w", stderr);
    }
}

} // namespace zelk
