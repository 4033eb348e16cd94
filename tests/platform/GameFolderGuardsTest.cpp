#include "platform/FolderLock.h"
#include "platform/RunningPrograms.h"
#include "support/FakeProgram.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace zelk {
namespace {

TEST(FolderLockTest, OneHolderAtATime) {
    fixtures::TempDir game;
    // Held in an optional so that reset() below can give the lock up in the middle of the test.
    std::optional<FolderLock> first = FolderLock::tryTake(game.path());
    ASSERT_TRUE(first.has_value());
    // A folder already locked gives an empty result, even to the process that holds the lock.
    EXPECT_FALSE(FolderLock::tryTake(game.path()).has_value());
    first.reset();
    EXPECT_TRUE(FolderLock::tryTake(game.path()).has_value());
}

#ifndef _WIN32
// With "/" turned into "\" and Z: before it: the path Wine gives a program from a Linux folder.
std::string windowsPath(const std::string& linuxPath) {
    // Needs an absolute path, as nothing is put between the drive and the rest: "/tmp/Games/ZELK"
    // becomes "Z:\tmp\Games\ZELK".
    std::string path = "Z:" + linuxPath;
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return path;
}

// The command line is a function because the temporary folder's path is known only once the test
// runs.
struct ProgramCase {
    const char* name;
    // The command line and the working folder, made from the game folder and a folder beside it.
    std::vector<std::string> (*commandLine)(const std::string& game, const std::string& beside);
    bool inWorkingGame; // started in the game folder, else in "/"
    bool wineDriveC;    // a prefix whose C: drive is the folder above the game
    bool found;
    bool runsACopyInTheGame = false; // the program is a copy of the shell at QX_Starter.exe
};

class RunningProgramTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(RunningProgramTest, IsFoundByTheLinuxOrWindowsPathItRunsUnder) {
    const ProgramCase& c = GetParam();
    fixtures::TempDir top;
    // Two levels below top, so that with top as drive C: the game is C:\Games\ZELK.
    const std::string game = top / "Games/ZELK";
    const std::string beside = top / "Games/Other";
    fixtures::makeDirectories(game);
    fixtures::makeDirectories(beside);
    // A link to the game folder, as players make to keep the game elsewhere.
    std::filesystem::create_directory_symlink(game, game + "Link");
    // The file that is really run; the command line is only what the program shows as its
    // arguments, and may name files this test never creates.
    std::string shell = "/bin/sh";
    if (c.runsACopyInTheGame) {
        shell = game + "/QX_Starter.exe";
        std::filesystem::copy_file("/bin/sh", shell);
    }
    std::vector<std::string> environment;
    if (c.wineDriveC) {
        fixtures::makeDirectories(top / "prefix/dosdevices");
        // Wine keeps its drives as links in dosdevices, so C:\Games\ZELK leads to Games/ZELK under
        // top. WINEPREFIX, handed to the program below, says which prefix holds them.
        std::filesystem::create_directory_symlink(top.path(), top / "prefix/dosdevices/c:");
        environment.push_back("WINEPREFIX=" + top / "prefix");
    }
    const std::vector<std::string> commandLine = c.commandLine(game, beside);
    // Other cases start in "/", so their working folder cannot be what ties them to the game.
    fixtures::FakeProgram program(commandLine, c.inWorkingGame ? game : "/", environment, shell);
    const std::optional<std::string> running = runningProgramIn(game);
    if (c.found) {
        ASSERT_TRUE(running.has_value());
        // Both spellings are allowed because one case upper-cases its whole path.
        EXPECT_TRUE(running->ends_with(".exe") || running->ends_with(".EXE")) << *running;
    } else {
        // The message is built only if the check fails, which means there is a value to read.
        EXPECT_FALSE(running.has_value()) << *running;
    }
    program.end();
    // The answer must follow what runs now, not an earlier find.
    EXPECT_FALSE(runningProgramIn(game).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, RunningProgramTest,
    ::testing::Values(
        ProgramCase{"LinuxPath",
                    [](const std::string& game, const std::string&) {
                        return std::vector<std::string>{game + "/QX_Starter.exe"};
                    },
                    false, false, true},
        ProgramCase{"UnderWine",
                    [](const std::string& game, const std::string&) {
                        // The game's program is the second argument here; the first is Wine
                        // itself.
                        return std::vector<std::string>{"wine", game + "/QX_Setup.exe"};
                    },
                    false, false, true},
        ProgramCase{"WindowsPathInAnyCase",
                    [](const std::string& game, const std::string&) {
                        std::string path = windowsPath(game + "/qx_multiplayer_lounge.EXE");
                        for (char& c : path) {
                            // toupper() is undefined for negative values, which a plain char can
                            // hold for bytes above 127.
                            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                        }
                        return std::vector<std::string>{path};
                    },
                    false, false, true},
        ProgramCase{"RelativeToItsWorkingFolder",
                    [](const std::string&, const std::string&) {
                        // Names no folder, so only the working folder can place it in the game.
                        return std::vector<std::string>{"QX_Starter.exe"};
                    },
                    true, false, true},
        ProgramCase{"WineDriveC",
                    [](const std::string&, const std::string&) {
                        return std::vector<std::string>{"C:\\Games\\ZELK\\Bin\\Tool.exe"};
                    },
                    false, true, true},
        ProgramCase{"ThroughALinkToTheGameFolder",
                    [](const std::string& game, const std::string&) {
                        // This path starts with ".../ZELKLink/", not ".../ZELK/", so it matches
                        // only once the link is followed.
                        return std::vector<std::string>{game + "Link/QX_Starter.exe"};
                    },
                    false, false, true},
        ProgramCase{
            "WindowsPathThroughALinkToTheGameFolder",
            [](const std::string& game, const std::string&) {
                return std::vector<std::string>{"wine", windowsPath(game + "Link/QX_Starter.exe")};
            },
            false, false, true},
        ProgramCase{"CommandLineThatDoesNotNameTheProgram",
                    [](const std::string&, const std::string&) {
                        // Neither a folder nor ".exe" is given, and the program starts in "/":
                        // only the file being run, the copy of the shell, shows that it belongs to
                        // the game.
                        return std::vector<std::string>{"QX_Starter"};
                    },
                    false, false, true, true},
        ProgramCase{"ProgramOfAnotherFolder",
                    [](const std::string&, const std::string& beside) {
                        return std::vector<std::string>{beside + "/QX_Starter.exe"};
                    },
                    false, false, false},
        ProgramCase{"FolderWhoseNameBeginsLikeTheGame",
                    [](const std::string& game, const std::string&) {
                        // "ZELK2" starts with "ZELK", so comparing the text without the separator
                        // after it would wrongly match.
                        return std::vector<std::string>{game + "2/QX_Starter.exe"};
                    },
                    false, false, false},
        ProgramCase{"NotAProgram",
                    [](const std::string& game, const std::string&) {
                        // A file of the game among the arguments is not enough, as when a player
                        // reads its settings.
                        return std::vector<std::string>{"less", game + "/rumm.ini"};
                    },
                    false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

#else
struct ProgramCase {
    const char* name;
    const char* program; // where it runs from, relative to the folder above the game's ("ZELK")
    const char* asked;   // the game folder as the guard is given it
    bool found;
};

class RunningProgramTest : public ::testing::TestWithParam<ProgramCase> {};

// Windows names a program by the file it runs from; it counts when that file lies in the game
// folder, however the folder's name is spelled.
TEST_P(RunningProgramTest, IsFoundByTheFileItRunsFrom) {
    const ProgramCase& c = GetParam();
    fixtures::TempDir top;
    fixtures::makeDirectories(top / "ZELK");
    // Started in the folder above the game, so only the program's own path can place it inside.
    fixtures::FakeProgram program({top / c.program}, top.path());
    const std::optional<std::string> running = runningProgramIn(top / c.asked);
    if (c.found) {
        ASSERT_TRUE(running.has_value());
        // Lower case is enough here, as each program in the table below is spelled that way.
        EXPECT_TRUE(running->ends_with(".exe")) << *running;
    } else {
        EXPECT_FALSE(running.has_value()) << *running;
    }
    program.end();
    EXPECT_FALSE(runningProgramIn(top / c.asked).has_value());
}

// The cases cover a program deeper inside the game folder, a request in another letter case, and a
// neighbour whose name merely begins with "ZELK".
INSTANTIATE_TEST_SUITE_P(
    Programs, RunningProgramTest,
    ::testing::Values(ProgramCase{"InTheGameFolder", "ZELK/QX_Starter.exe", "ZELK", true},
                      ProgramCase{"InAFolderOfIt", "ZELK/Bin/Tool.exe", "ZELK", true},
                      ProgramCase{"AskedInAnyCase", "ZELK/QX_Setup.exe", "zelk", true},
                      ProgramCase{"OfAnotherFolder", "Other/QX_Starter.exe", "ZELK", false},
                      ProgramCase{"OfAFolderWhoseNameBeginsLikeTheGame", "ZELK2/QX_Starter.exe",
                                  "ZELK", false}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

} // namespace
} // namespace zelk
