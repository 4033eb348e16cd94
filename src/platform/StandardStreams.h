#pragma once

namespace zelk {

// The standard output and error streams pass the bytes written as they are: a report ends its
// lines with LF on every system, so that what reads it (a script, a check) sees the same bytes.
void writeStandardStreamsAsBytes();

// A window program started from a console (its help, its version) writes there: on Windows,
// where such a program has no console of its own, it takes the one of the program that started
// it, unless its output goes to a file or a pipe already. Nothing elsewhere.
void writeToTheStartingConsole();

} // namespace zelk
