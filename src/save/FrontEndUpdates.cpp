/*
 * Tells whether the front-end script or database was replaced since the last save, words the
 * message about it, and keeps the note of digests that the comparison rests on. noteNewFrontEnd
 * adds the digests of the files a save is about to put in place; findFrontEndUpdates later
 * compares the files on disk with them. A file that matches neither a noted digest nor its backup
 * gets a dated name for that backup in frontEnd, which frontEndUpdateMessage then turns into text.
 * Nothing is renamed here: the names are only worked out.
 */
#include "save/FrontEndUpdates.h"

#include "catalogue/ShownGamePath.h"
#include "save/SameContent.h"
#include "save/UndoFolder.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace zelk {
namespace {

// Enough for every front end an undo can put back.
constexpr std::size_t kDigestsKept = 64;

// Null means the note has no entry for the path. The result points into written, so it is good
// only while written lives unchanged.
const std::vector<FileDigest>* digestsFor(const WrittenFrontEnds& written,
                                          const std::string& path) {
    for (const auto& [notedPath, digests] : written) {
        if (equalsIgnoringAsciiCase(notedPath, path)) {
            return &digests;
        }
    }
    return nullptr;
}

// "QX.orig" made at 14 Dec 2024 10:56:12 UTC: "QX-2024-12-14_10-56-12.orig".
std::string datedName(FileSystem& files, const std::string& backup) {
    // A backup without a stamp counts as made at 0, which gives the name part
    // "1970-01-01_00-00-00".
    const std::optional<native::FileStamp> stamp = files.stampOf(backup);
    using namespace std::chrono;
    const sys_seconds made{floor<seconds>(nanoseconds(stamp ? stamp->modified : 0))};
    const year_month_day day{floor<days>(made)};
    // The time since that day's midnight: 10:56:12 in the example above.
    const hh_mm_ss time{made - floor<days>(made)};
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02u-%02u_%02ld-%02ld-%02lld",
                  static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()), static_cast<long>(time.hours().count()),
                  static_cast<long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    const std::size_t slash = backup.find_last_of('/');
    const std::size_t dot = backup.find_last_of('.');
    const std::string stem = backup.substr(0, dot);
    const std::string extension = dot == std::string::npos || dot < slash ? "" : backup.substr(dot);
    std::string name = stem + "-" + when + extension;
    // A name already held by a file with the backup's own content is accepted, so repeating the
    // work finds the same name again. Where other content holds it, the counter starts at 2:
    // "QX-2024-12-14_10-56-12_2.orig".
    for (int counter = 2; files.exists(name) && !sameContent(files, name, backup); ++counter) {
        name = stem + "-" + when + "_" + std::to_string(counter) + extension;
    }
    return name;
}

// Gives the dated name for the backup, or an empty string when the file does not count as
// replaced. The note is looked up by the target path, while the content is read from the existing
// one.
std::string replacedSince(FileSystem& files, const std::string& gameRoot,
                          const WrittenFrontEnds& written, const StagedPaths& gameFile,
                          const std::string& backup) {
    const std::vector<FileDigest>* digests =
        digestsFor(written, relativeToGame(gameRoot, gameFile.target));
    if (digests == nullptr || !files.isFile(backup)) {
        return {};
    }
    const std::optional<FileDigest> now = digestOf(files, gameFile.existing);
    // A file equal to its first-run copy is no update even if no digest of it was noted:
    // rebuilding from that copy loses nothing.
    if (!now || std::find(digests->begin(), digests->end(), *now) != digests->end() ||
        sameContent(files, gameFile.existing, backup)) {
        return {};
    }
    return datedName(files, backup);
}

// Keeps a path's digests in order from oldest to newest, without duplicates. A file that is not
// there leaves the list as it was.
void addDigest(FileSystem& files, WrittenFrontEnds& written, const std::string& path,
               const std::string& file) {
    const std::optional<FileDigest> digest = digestOf(files, file);
    if (!digest) {
        return;
    }
    std::vector<FileDigest>& digests = written[path];
    // Removing an equal digest before appending moves it to the newest end, so content that was
    // saved again is not the next to be dropped.
    std::erase(digests, *digest);
    digests.push_back(*digest);
    if (digests.size() > kDigestsKept) {
        // Drops from the front: with 65 digests the oldest one goes and 64 stay.
        digests.erase(digests.begin(), digests.end() - kDigestsKept);
    }
}

} // namespace

// Without a note the names in frontEnd stay as they were; with one, both are set, to an empty
// string where the file was not replaced.
void findFrontEndUpdates(FileSystem& files, const std::string& gameRoot, FrontEndFiles& frontEnd) {
    const std::optional<WrittenFrontEnds> written = UndoFolder(files, gameRoot).writtenFrontEnds();
    if (!written) {
        return;
    }
    frontEnd.databaseBackupKeptAs =
        replacedSince(files, gameRoot, *written, frontEnd.database, frontEnd.databaseBackup);
    frontEnd.scriptBackupKeptAs =
        replacedSince(files, gameRoot, *written, frontEnd.script, frontEnd.scriptBackup);
}

std::string frontEndUpdateMessage(const std::string& gameRoot, const FrontEndFiles& frontEnd) {
    std::vector<std::pair<std::string, std::string>> updated; // the file, its old copy's name
    // Pointers spare copying the four strings. The database comes first, so it is also named first
    // when both files changed.
    for (const auto& [file, keptAs] :
         {std::pair{&frontEnd.database.target, &frontEnd.databaseBackupKeptAs},
          std::pair{&frontEnd.script.target, &frontEnd.scriptBackupKeptAs}}) {
        if (!keptAs->empty()) {
            updated.emplace_back(shownGamePath(relativeToGame(gameRoot, *file)),
                                 shownGamePath(relativeToGame(gameRoot, *keptAs)));
        }
    }
    if (updated.empty()) {
        return {};
    }
    const bool both = updated.size() == 2;
    const std::string files =
        both ? updated[0].first + " and " + updated[1].first : updated[0].first;
    const std::string copies =
        both ? updated[0].second + " and " + updated[1].second : updated[0].second;
    return files +
           (both ? " changed since ZELK Manager last saved them"
                 : " changed since ZELK Manager last saved it") +
           ", probably by a game update. The next save takes " + (both ? "them" : "it") +
           " as the game's own: it keeps the old first-run " + (both ? "copies as " : "copy as ") +
           copies + " and rebuilds " + files + " from the new " + (both ? "files" : "file") +
           " with the ticked sceneries.";
}

void noteNewFrontEnd(FileSystem& files, const std::string& gameRoot, const FrontEndFiles& frontEnd,
                     const std::string& newScript, const std::string& newDatabase) {
    UndoFolder folder(files, gameRoot);
    std::optional<WrittenFrontEnds> written = folder.writtenFrontEnds();
    const std::string script = relativeToGame(gameRoot, frontEnd.script.target);
    const std::string database = relativeToGame(gameRoot, frontEnd.database.target);
    if (!written) {
        written.emplace();
        // This must run while the old files are still in place: once the new ones have taken their
        // names, the digests of the replaced files could no longer be read, and an undo that puts
        // those back would look like a game update.
        addDigest(files, *written, script, frontEnd.script.existing);
        addDigest(files, *written, database, frontEnd.database.existing);
    }
    addDigest(files, *written, script, newScript);
    addDigest(files, *written, database, newDatabase);
    folder.writeWrittenFrontEnds(*written);
}

} // namespace zelk
