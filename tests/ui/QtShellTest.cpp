#include "ui/QtShell.h"

#include "support/TempDir.h"

#include <QtGlobal>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

class QtShellTest : public ::testing::Test {
protected:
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

TEST(QtShellDocuments, PathsReachTheDesktopAsTheirBytes) {
    struct Case {
        const char* document;
        const char* address;
    };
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
    const auto problem = shell.launchProblem(windows);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("it is a Windows program, and neither wine nor a launcher"),
              std::string::npos);
    EXPECT_FALSE(shell.start(windows, dir.path()));

    const std::string launcher = program("launcher", "#!/bin/sh\ncp \"$1\" launched\n", true);
    qputenv("ZELK_LAUNCHER", QByteArray::fromStdString(launcher));
    EXPECT_EQ(shell.launchProblem(windows), std::nullopt);
    EXPECT_TRUE(shell.start(windows, dir.path()));
}

} // namespace
} // namespace zelk
