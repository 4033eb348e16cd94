#pragma once

namespace zelk {

// The standard output and error streams pass the bytes written as they are: a report ends its
// lines with LF on every system, so that what reads it (a script, a check) sees the same bytes.
void writeStandardStreamsAsBytes();

} // namespace zelk
