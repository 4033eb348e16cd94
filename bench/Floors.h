#pragma once

#include <string>
#include <utility>
#include <vector>

// What each command cannot do without, in plain POSIX calls: the floors the benchmarks measure
// the program against, in the benchmark's own process or as a whole process of their own.
namespace zelk::bench {

// The start-up scan's: lists the four folders, reads each file the scan reads once, and sees
// that each profile folder has its career file. Gives the bytes read.
std::size_t scanFloor(const std::string& root);

// A save's that can be undone and completed, in root: the journal written and synced; a second
// link to each file it replaces and a small record, synced; each rewritten file read, written
// whole under a temporary name, synced and renamed into place once; each car folder moved with
// one rename; each folder that changed synced once; the journal removed.
struct SaveFloorWork {
    std::vector<std::string> rewritten;
    std::vector<std::pair<std::string, std::string>> moves; // from, to
};
void saveFloor(const std::string& root, const SaveFloorWork& work);

// The floor the arguments name, as the floor program runs it:
// - "idle": nothing;
// - "scan ROOT";
// - "save ROOT LIST": the scan's (qxm save starts with the start-up), then the save's of LIST,
//   a rewritten file's path a line and "move FROM<tab>TO" lines;
// - "install ARCHIVE DIR": `bsdtar -xf` into DIR, then one sync();
// - "measure OUT PROGRAM ARGUMENTS...": runs the program and writes its peak memory in KiB to
//   OUT (a process started by a small one starts small).
// Gives the exit status.
int runFloor(int argc, char* argv[]);

} // namespace zelk::bench
