/*
 * Checks which address ui::QtShell makes of a document and which programs it agrees to start, with
 * the words of each refusal. The fixture writes small files into a temporary folder; their
 * contents and their executable bit are what the shell judges. launchProblem gives the reason, or
 * nothing when the program can be started. Windows and the other systems expect different answers,
 * so only one set of tests is compiled.
 */
#include "ui/QtShell.h"

#include "support/TempDir.h"

#include <QtGlobal>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

class QtShellTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so a launcher left in it would reach the tests
    // that run after.
    void TearDown() override { qunsetenv("ZELK_LAUNCHER"); }
    std::string program(const char* name, const std::string& content, bool executable) {
        const std::string path = dir / name;
        fixtures::writeFile(path, content);
        if (executable) {
            std::filesystem::permissions(path, std::filesystem::perms::owner_exec,
                                         std::filesystem::perm_options::add);
        }
        return path;
    }

    fixtures::TempDir dir;
    ui::QtShell shell;
};

#ifdef _WIN32
// Paths are UTF-8 there and keep their drive letter; the system runs its own programs, so a
// program that exists is for it to judge.
TEST(QtShellDocuments, WindowsPathsBecomeFileAddresses) {
    struct Case {
        const char* document;
        const char* address;
    };
    const Case cases[] = {
        {"C:/games/QX-EditCars/Caf\xC3\xA9/EditCar.car",
         "file:///C:/games/QX-EditCars/Caf%C3%A9/EditCar.car"},
        {"C:\\games\\a b#1\\x.txt", "file:///C:/games/a%20b%231/x.txt"},
        {"https://example.org/a?b=1", "https://example.org/a?b=1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::QtShell::documentUrl(c.document).toEncoded(), QByteArray(c.address));
    }
}

TEST_F(QtShellTest, WindowsProgramsAreStartedByTheSystem) {
    EXPECT_EQ(shell.launchProblem(dir / "absent.exe"), "the file does not exist");
    EXPECT_EQ(shell.launchProblem(program("QX_Starter.exe", "MZ\x90", false)), std::nullopt);
}
#else
TEST(QtShellDocuments, PathsReachTheDesktopAsTheirBytes) {
    struct Case {
        const char* document;
        const char* address;
    };
    // The byte E9 alone is not valid UTF-8 and still has to come through, as %E9. A % in the path
    // itself becomes %25, or decoding would take it for the start of an escape.
    const Case cases[] = {
        {"/games/QX-EditCars/Caf\xE9/EditCar.car", "file:///games/QX-EditCars/Caf%E9/EditCar.car"},
        {"/games/Caf\xC3\xA9 #1?/x%y", "file:///games/Caf%C3%A9%20%231%3F/x%25y"},
        {"https://example.org/a?b=1", "https://example.org/a?b=1"},
    };
    for (const Case& c : cases) {
        const QUrl url = ui::QtShell::documentUrl(c.document);
        EXPECT_EQ(url.toEncoded(), QByteArray(c.address));
        if (url.isLocalFile()) { // the desktop's opener decodes the address back to the bytes
            EXPECT_EQ(QByteArray::fromPercentEncoding(url.toEncoded(QUrl::RemoveScheme)),
                      QByteArray("//") + c.document);
        }
    }
}

TEST_F(QtShellTest, NativeProgramsStartDirectlyOthersNeedToBeRunnable) {
    EXPECT_EQ(shell.launchProblem(dir / "absent.exe"), "the file does not exist");
    const std::string text = program("QX_Setup.exe", "just text", false);
    EXPECT_EQ(shell.launchProblem(text), "it is not a program this system can run");
    const std::string script = program("QX_Starter.exe", "#!/bin/sh\ntouch started\n", true);
    EXPECT_EQ(shell.launchProblem(script), std::nullopt);
    EXPECT_TRUE(shell.start(script, dir.path()));
}

TEST_F(QtShellTest, WindowsProgramsRunThroughTheLauncherTheUserSet) {
    const std::string windows = program("QX_Starter.exe", "MZ\x90", false);
    qputenv("ZELK_LAUNCHER", QByteArray::fromStdString(dir / "no-such-launcher"));
    EXPECT_EQ(shell.launchProblem(windows),
              "it is a Windows program, and the launcher " + dir / "no-such-launcher" +
                  " named in ZELK_LAUNCHER does not exist or cannot be run");
    EXPECT_FALSE(shell.start(windows, dir.path()));

    // Nobody named a launcher and there is no wine on the path.
    qunsetenv("ZELK_LAUNCHER");
    const QByteArray path = qgetenv("PATH");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // The search path shrinks to the temporary folder, which holds no wine, and the configuration
    // folder moves there too, so the machine's own setup does not change the answer.
    qputenv("PATH", QByteArray::fromStdString(dir.path()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.path()));
    const auto noWine = shell.launchProblem(windows);
    qputenv("PATH", path);
    // A null value means the variable was not set, which differs from set but empty.
    config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
    // Asserted only now: a failed ASSERT leaves the test at once, and the environment has to be
    // put back first.
    ASSERT_TRUE(noWine);
    EXPECT_TRUE(noWine->starts_with("it is a Windows program, and wine was not found: install "
                                    "wine, or name a launcher in ZELK_LAUNCHER or "))
        << *noWine;

    // The launcher gets the program as its first argument; the program itself needs no executable
    // bit. PATH is back by now, which the script's cp needs.
    const std::string launcher = program("launcher", "#!/bin/sh\ncp \"$1\" launched\n", true);
    qputenv("ZELK_LAUNCHER", QByteArray::fromStdString(launcher));
    EXPECT_EQ(shell.launchProblem(windows), std::nullopt);
    EXPECT_TRUE(shell.start(windows, dir.path()));
}
#endif

} // namespace
} // namespace zelk
