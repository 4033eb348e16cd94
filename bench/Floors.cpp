/*
 * Does the bare file work of a scan, a save and an install with direct system calls, picked by the
 * first command-line word. runFloor is the way in for a whole process, while scanFloor and
 * saveFloor can also be called directly. The save word runs the scan first, then turns its list
 * file into a SaveFloorWork for saveFloor. Reading treats a missing file as empty, whereas a
 * failed write or move throws.
 */
#include "Floors.h"

#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelk::bench {
namespace {

std::string folderOf(const std::string& path) {
    // "/g/FrontEnd/QX.ds" gives "/g/FrontEnd"; a path without a slash comes back whole.
    return path.substr(0, path.find_last_of('/'));
}

// Syncing a file does not make its name durable; links, renames and removals last only once their
// folder is synced too.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(fd);
    ::close(fd);
}

std::string readWhole(const std::string& path) {
    // Kept between calls, so thousands of small files share one allocation; two threads must not
    // read at once.
    static std::vector<char> buffer(1 << 16);
    std::string content;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // got starts at 1 only to enter the loop; end of file (0) or an error (-1) adds nothing and
    // ends it.
    for (ssize_t got = 1; fd >= 0 && got > 0;) {
        got = ::read(fd, buffer.data(), buffer.size());
        content.append(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    ::close(fd);
    return content;
}

// Runs the program, found on the PATH, to its end; gives its exit status.
int runToItsEnd(const std::vector<std::string>& arguments, rusage* usage = nullptr) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execvp finds the end of the arguments by this null.
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage ignored{};
    ::wait4(child, &status, 0, usage != nullptr ? usage : &ignored);
    // A child ended by a signal has no exit status and counts as 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

std::vector<std::string> subfolders(const std::string& folder) {
    std::vector<std::string> entries;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            // The dot test drops "." and ".." along with hidden folders.
            if (entry->d_type == DT_DIR && entry->d_name[0] != '.') {
                entries.emplace_back(entry->d_name);
            }
        }
        ::closedir(dir);
    }
    return entries;
}

} // namespace

std::size_t scanFloor(const std::string& root) {
    std::size_t bytes = readWhole(root + "/rumm.ini").size();
    const std::string cars = root + "/QX-EditCars";
    for (const std::string& folder : {cars, cars + "/bak"}) {
        for (const std::string& car : subfolders(folder)) {
            // The first pass also meets bak itself as a car; with no EditCar.car directly in it,
            // it adds 0.
            bytes += readWhole(folder + "/" + car + "/EditCar.car").size();
        }
    }
    const std::string tracks = root + "/QX-EditTracks";
    for (const std::string& scenery : subfolders(tracks)) {
        bytes += readWhole(tracks + "/" + scenery + "/EditTrack.sci").size();
    }
    bytes += readWhole(root + "/FrontEnd/QX.ds").size();
    const std::string profiles = root + "/QX-SavesSinglePM";
    for (const std::string& profile : subfolders(profiles)) {
        struct stat info {};
        // The career file is looked up but not opened, so each one found adds 1, not its size.
        bytes += ::stat((profiles + "/" + profile + "/Career.qxc").c_str(), &info) == 0 ? 1 : 0;
    }
    return bytes;
}

namespace {

void writeSynced(const std::string& path, const std::string& content) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 ||
        ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
        throw std::runtime_error("cannot write " + path);
    }
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void saveFloor(const std::string& root, const SaveFloorWork& work) {
    // The journal first, so that a save cut short can be completed.
    std::string journal;
    for (const auto& [from, to] : work.moves) {
        journal += from + "\t" + to + "\n";
    }
    writeSynced(root + "/floor.journal", journal);
    syncFolder(root);
    // The undo record: a second link to each file to be replaced (the last save's go first) and
    // a small record, durable before anything changes.
    const std::string undo = root + "/floor.undo";
    ::mkdir(undo.c_str(), 0777);
    std::string record;
    for (std::size_t i = 0; i < work.rewritten.size(); ++i) {
        // Links are named by position: rewritten[0] is kept as floor.undo/0, and line i of the
        // record, from 0, tells where link i belongs.
        const std::string kept = undo + "/" + std::to_string(i);
        ::unlink(kept.c_str());
        ::link(work.rewritten[i].c_str(), kept.c_str());
        record += work.rewritten[i] + "\n";
    }
    writeSynced(undo + "/record", record);
    syncFolder(undo);
    syncFolder(root);

    // A set, so moving hundreds of cars from QX-EditCars to its bak folder still syncs just those
    // two folders once each.
    std::set<std::string> changed;
    for (const std::string& path : work.rewritten) {
        // The same bytes go into a new file, so the rename swaps it in whole and the undo link
        // keeps the old one.
        writeSynced(path + ".floor", readWhole(path));
        ::rename((path + ".floor").c_str(), path.c_str());
        changed.insert(folderOf(path));
    }
    for (const auto& [from, to] : work.moves) {
        if (::rename(from.c_str(), to.c_str()) !=
            0) { // a floor that moves nothing measures nothing
            throw std::runtime_error("cannot move " + from);
        }
        changed.insert(folderOf(from));
        changed.insert(folderOf(to));
    }
    // These syncs must come before the journal goes, or a crash could lose moves with nothing left
    // to complete them from.
    for (const std::string& folder : changed) {
        syncFolder(folder);
    }
    ::unlink((root + "/floor.journal").c_str());
    syncFolder(root);
}

int runFloor(int argc, char* argv[]) {
    const std::string which = argc > 1 ? argv[1] : "";
    if (which == "idle" && argc == 2) {
        return 0;
    }
    if (which == "scan" && argc == 3) {
        return scanFloor(argv[2]) > 0 ? 0 : 1;
    }
    if (which == "install" && argc == 4) {
        const int status = runToItsEnd({"bsdtar", "-xf", argv[2], "-C", argv[3]});
        ::sync();
        return status;
    }
    if (which == "save" && argc == 4) {
        // The save runs the start-up first, as qxm save does.
        scanFloor(argv[2]);
        SaveFloorWork work;
        std::ifstream list(argv[3]);
        for (std::string line; std::getline(list, line);) {
            if (line.starts_with("move ")) {
                const std::size_t tab = line.find('\t');
                // "move " is 5 characters: in "move /a/Car0<tab>/a/bak/Car0" the tab is at 12, so
                // from is the 7 characters at 5.
                work.moves.emplace_back(line.substr(5, tab - 5), line.substr(tab + 1));
            } else if (!line.empty()) {
                work.rewritten.push_back(line);
            }
        }
        saveFloor(argv[2], work);
        return 0;
    }
    if (which == "measure" && argc > 3) {
        rusage usage{};
        const int status = runToItsEnd({argv + 3, argv + argc}, &usage);
        std::ofstream(argv[2]) << usage.ru_maxrss << '\n';
        return status;
    }
    // An unknown word or a wrong number of arguments ends here.
    return 2;
}

} // namespace zelk::bench
