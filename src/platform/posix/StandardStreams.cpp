#include "platform/StandardStreams.h"

namespace zelk {

void writeStandardStreamsAsBytes() {} // POSIX streams never translate line ends

} // namespace zelk
