#include "platform/FilesReadAhead.h"

#include "platform/FileSystem.h"
#include "platform/IoError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

constexpr std::string_view kName = "EditCar.car";

// Folders of every kind a scan meets, in turn: a small file, one of two blocks, none, one
// spelled otherwise, a folder of the file's name, a pipe, an empty file.
std::vector<std::string> writeFolders(const fixtures::TempDir& dir, int count) {
    std::vector<std::string> folders;
    for (int i = 0; i < count; ++i) {
        const std::string folder = dir / ("F" + std::to_string(i));
        fixtures::makeDirectories(folder);
        const std::string file = FileSystem::join(folder, kName);
        switch (i % 7) {
        case 0:
            fixtures::writeFile(file, std::string(static_cast<std::size_t>(i + 1), 'a'));
            break;
        case 1:
            fixtures::writeFile(file, std::string(kFileBlockSize + 1000, static_cast<char>(i)) +
                                          std::to_string(i));
            break;
        case 3:
            fixtures::writeFile(FileSystem::join(folder, "editcar.CAR"), "other " + file);
            break;
        case 4:
            fixtures::makeDirectories(file);
            break;
        case 5:
            fixtures::makePipe(file);
            break;
        case 6:
            fixtures::writeFile(file, "");
            break;
        default:
            break;
        }
        folders.push_back(folder);
    }
    return folders;
}

// What the caller read of each file: its bytes, its size asked for midway, or the error.
std::string readWhole(InputFile& file) {
    std::string text = file.readSome(10);
    text += "|" + std::to_string(file.size()) + "|";
    for (std::string block = file.readSome(kFileBlockSize); !block.empty();
         block = file.readSome(kFileBlockSize)) {
        text += block;
    }
    return text;
}

std::string readOrError(InputFile& file) {
    try {
        return readWhole(file);
    } catch (const IoError& error) {
        return std::string("error: ") + error.what();
    }
}

// Each folder's outcome, one openFile() after another.
std::vector<std::string> oneAtATime(FileSystem& files, const std::vector<std::string>& folders) {
    std::vector<std::string> read;
    for (const std::string& folder : folders) {
        try {
            std::optional<InputFile> file = files.openFile(folder, kName);
            read.push_back(file ? readOrError(*file) : "none");
        } catch (const IoError& error) {
            read.push_back(std::string("open error: ") + error.what());
        }
    }
    return read;
}

std::vector<std::string> readAhead(FileSystem& files, const std::vector<std::string>& folders) {
    std::vector<std::string> read(folders.size());
    FilesReadAhead ahead(files, folders, std::string(kName),
                         [&read](std::size_t i, InputFile& file) { read[i] = readOrError(file); });
    for (std::string& outcome : read) {
        try {
            if (!ahead.next()) {
                outcome = "none";
            }
        } catch (const IoError& error) {
            outcome = std::string("open error: ") + error.what();
        }
    }
    return read;
}

// A few folders are read in turn, many on threads; both give what reading them one at a time
// gives, and the fault plan sees the same operations in the same order.
TEST(FilesReadAheadTest, ReadsWhatOneOpenAfterAnotherReads) {
    for (const int count : {7, 300}) {
        const fixtures::TempDir dir;
        const std::vector<std::string> folders = writeFolders(dir, count);
        FileSystem inTurn;
        FileSystem ahead;
        inTurn.faults().startLog();
        ahead.faults().startLog();
        const std::vector<std::string> expected = oneAtATime(inTurn, folders);
        EXPECT_EQ(readAhead(ahead, folders), expected) << count << " folders";
        EXPECT_EQ(ahead.faults().log(), inTurn.faults().log()) << count << " folders";
        // The kinds are what they should be.
        EXPECT_EQ(expected[1].substr(10, 7), "|" + std::to_string(kFileBlockSize + 1001) + "|");
        EXPECT_EQ(expected[2], "none");
        EXPECT_EQ(expected[3].substr(0, 6), "other ");
        EXPECT_EQ(expected[4], "none");
        EXPECT_EQ(expected[6], "|0|");
    }
}

// With an operation planned to fail, each file is read in its turn: the same one fails, the
// same way, as when they are read one at a time.
TEST(FilesReadAheadTest, APlannedFailureFailsTheSameFile) {
    const fixtures::TempDir dir;
    // Three runs of files: enough for a thread to read some of them.
    const std::vector<std::string> folders = writeFolders(dir, 70);
    FileSystem counting;
    oneAtATime(counting, folders);
    const int operations = counting.faults().operationCount();
    ASSERT_GT(operations, 70);
    for (int n = 1; n <= operations; ++n) {
        FileSystem inTurn;
        FileSystem ahead;
        inTurn.faults().failOperation(n);
        ahead.faults().failOperation(n);
        const std::vector<std::string> expected = oneAtATime(inTurn, folders);
        ASSERT_EQ(readAhead(ahead, folders), expected) << "operation " << n;
    }
}

} // namespace
} // namespace zelk
