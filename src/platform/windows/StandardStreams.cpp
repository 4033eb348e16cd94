/*
 * Stops the C runtime from writing each line feed as carriage return and line feed.
 */
#include "platform/StandardStreams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace zelk {

void writeStandardStreamsAsBytes() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

} // namespace zelk
