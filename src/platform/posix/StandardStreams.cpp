#include "platform/StandardStreams.h"

namespace zelk {

void writeStandardStreamsAsBytes() {} // POSIX streams never translate line ends

void writeToTheStartingConsole() {} // a program has the console it was started from

} // namespace zelk
