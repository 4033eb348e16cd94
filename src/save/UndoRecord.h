#pragma once

#include "platform/NativeFiles.h"
#include "save/FileDigest.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// A game file as it was before a save (or an undo) changed it. Paths are relative to the game
// folder, with "/" between names.
struct KeptFile {
    std::string path;
    std::string kept; // its copy's name in the undo folder; empty: the file did not exist
};

// The command whose changes a record keeps, so that the player reads what an undo takes back.
enum class RecordedCommand { Save, Undo, Redo, CareerRestore };
// "save", "undo", "redo", "career restore".
const char* recordedCommandName(RecordedCommand command);

// What one step of the history did, as the history lists it: a save or a career restore. Its
// record says so, and the records that undo and redo it carry it along.
struct StepSummary {
    RecordedCommand command = RecordedCommand::Save; // Save or CareerRestore
    std::string when;
    std::vector<std::string> installed; // car folders
    std::vector<std::string> parked;
    std::vector<std::string> registered; // scenery folders
    std::vector<std::string> unregistered;
    std::vector<std::string> profiles; // updated, or whose career was restored
    std::vector<std::string> setAside; // car and scenery folders moved to the trash
    bool operator==(const StepSummary&) const = default;
};

// What puts a game folder back as it was before the last save: kept versions of the files the
// save replaced or made, where every car folder lay, the sceneries the front end registered, and
// the stamped profile backups that were there already (the save may make more beside them).
struct UndoRecord {
    std::uint64_t generation = 0; // kept files carry it in their names
    std::string savedAt;          // when the save began, as the player's regional formats show it
    RecordedCommand command = RecordedCommand::Save;
    std::vector<std::string> installedCars;
    std::vector<std::string> parkedCars;
    std::vector<std::string> registeredSceneries;
    std::vector<KeptFile> files;
    std::vector<std::string> backupFolders;
    std::set<std::string> backupsBefore;
    // Folders the step moved to the system's trash, which taking it back brings out again, and
    // those it brought back from there, which go back to the trash (paths as for files).
    std::vector<std::string> trashed;
    std::vector<std::string> untrashed;
    // Nothing in a record of an older version, which said only when and what.
    std::optional<StepSummary> step;

    // The step, as the record says it or as an older record gives it.
    StepSummary summary() const;
};

// What the last step of the history left, noted when it completed: a change since shows as
// another stamp.
struct AfterSave {
    std::uint64_t generation = 0; // of the record that step made
    std::vector<std::string> registeredSceneries;
    std::map<std::string, native::FileStamp> stamps; // by path; files the save left absent: none
};

// A stamped backup as a save made it: a limit on the backups only ever takes these, never a file
// that the player or another program put there.
struct MadeBackup {
    std::string path; // relative to the game folder
    native::FileStamp stamp;
    bool operator==(const MadeBackup&) const = default;
};

std::string formatUndoRecord(const UndoRecord& record);
// Nothing for a file of another kind or one edited into something this program never writes:
// a path that would leave the game folder, a kept name that is no plain name of the record's
// generation, a line it does not know.
std::optional<UndoRecord> parseUndoRecord(const std::vector<std::string>& lines);
// The game files a record's text names, for a caller that needs no more of it than their
// paths: a record of a large game lists thousands of cars. None for a text that is no record.
std::vector<std::string> recordedPaths(std::string_view text);

// The lines of what a step left, as the history file holds them after its lists.
void addAfterLines(std::string& text, const AfterSave& after);
// One of those lines; false for another.
bool readAfterLine(AfterSave& after, std::string_view key, std::string_view rest);
// rumm.undo/after.txt, as older versions wrote it beside their one record.
std::optional<AfterSave> parseAfterSave(const std::vector<std::string>& lines);

// The front ends the saves wrote: for FrontEnd/QX.ds and FrontEnd/runtime.fxp (paths relative to
// the game folder), the digests of what the saves left there, oldest first. A file that matches
// none was written by someone else since: a game update, most likely.
using WrittenFrontEnds = std::map<std::string, std::vector<FileDigest>>;
std::string formatWrittenFrontEnds(const WrittenFrontEnds& written);
std::optional<WrittenFrontEnds> parseWrittenFrontEnds(const std::vector<std::string>& lines);

// Oldest first.
std::string formatMadeBackups(const std::vector<MadeBackup>& made);
std::optional<std::vector<MadeBackup>> parseMadeBackups(const std::vector<std::string>& lines);

// The path below the game folder, "/" between names; empty for a path outside it.
std::string relativeToGame(const std::string& gameRoot, const std::string& path);

// A relative path that stays inside the game folder on every system the game runs on.
bool isPlainRelativePath(const std::string& path);

} // namespace zelk
