/*
 * Checks how command line arguments become start options, and that a chosen folder is remembered
 * in a file. The first test runs a table of argument lists against a temporary directory. The
 * second exists in two forms, as the file's place is redirected through Qt's test mode on Windows
 * and through XDG_CONFIG_HOME elsewhere.
 */
#include "app/StartOptions.h"

#include "support/TempDir.h"

#include <QFile>
#include <QStandardPaths>
#include <QtGlobal>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(StartOptions, TheCommandLineChoosesTheGameFolder) {
    fixtures::TempDir dir;
    const std::string game = fixtures::withAccent("Game ");
    fixtures::makeDirectories(dir / game);
    fixtures::writeFile(dir / "file", "");
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> exit;
        std::string gameFolder;
        bool choose = false;
    };
    // No exit code means that the program starts. Help and version end it with 0; a path that is
    // absent or no folder, an unknown option, or too many choices end it with 2.
    const Case cases[] = {
        {{}, std::nullopt, ""}, // the working directory, as always
        {{dir / game}, std::nullopt, dir / game},
        {{game}, std::nullopt, dir / game}, // relative to the working directory
        {{"--choose"}, std::nullopt, "", true},
        {{"--help"}, 0, ""},
        {{"-v"}, 0, ""},
        {{dir / "absent"}, 2, ""},
        {{dir / "file"}, 2, ""},
        {{"--bogus"}, 2, ""},
        {{dir.path(), dir.path()}, 2, ""},
        {{"--choose", dir.path()}, 2, ""},
    };
    const std::filesystem::path before = std::filesystem::current_path();
    // Lets the bare name in the third case resolve to dir / game. The working directory belongs to
    // the whole process, so it is put back after the loop.
    std::filesystem::current_path(fixtures::fsPath(dir.path()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        const app::StartOptions options = app::parseStartOptions(c.arguments, "1.2");
        EXPECT_EQ(options.exit, c.exit);
        EXPECT_EQ(options.gameFolder, c.gameFolder);
        EXPECT_EQ(options.choose, c.choose);
        // A message is there exactly when the program is to exit.
        EXPECT_EQ(options.message.empty(), !c.exit.has_value());
    }
    std::filesystem::current_path(before);
    EXPECT_EQ(app::parseStartOptions({"--version"}, "1.2").message, "QX_Manager 1.2\n");
    EXPECT_TRUE(app::parseStartOptions({"-h"}, "1.2").message.starts_with("Usage: QX_Manager "));
}

#ifdef _WIN32
// Where Windows programs keep what they remember for the user: the local application data
// (its test place here, so that the player's own stays as it is).
TEST(StartOptions, TheChosenFolderIsRememberedForTheUser) {
    QStandardPaths::setTestModeEnabled(true);
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         "/zelk-manager/game-folder";
    // Test mode uses a fixed place, so a file left by an earlier run would break the check that
    // nothing is remembered yet.
    QFile::remove(file);
    EXPECT_TRUE(file.contains("AppData/Local/")) << file.toStdString();
    EXPECT_EQ(app::rememberedGameFolder(), QString());
    app::rememberGameFolder("C:/Games/ZELK \u00e9");
    EXPECT_EQ(app::rememberedGameFolder(), "C:/Games/ZELK \u00e9");
    // The file holds UTF-8, where the accented letter takes the two bytes C3 A9, and ends in a
    // line break that reading takes off again.
    EXPECT_EQ(fixtures::readFile(file.toStdString()), "C:/Games/ZELK \xC3\xA9\n");
    QFile::remove(file);
    QStandardPaths::setTestModeEnabled(false);
}
#else
TEST(StartOptions, TheChosenFolderIsRememberedForTheUser) {
    fixtures::TempDir config;
    // Points the configuration to an empty temporary directory, so that the first reading finds
    // nothing and the user's own file is not touched.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path()));
    EXPECT_EQ(app::rememberedGameFolder(), QString());
    app::rememberGameFolder("/games/ZELK");
    EXPECT_EQ(app::rememberedGameFolder(), "/games/ZELK");
    EXPECT_EQ(fixtures::readFile(config / "zelk-manager/game-folder"), "/games/ZELK\n");
    qunsetenv("XDG_CONFIG_HOME");
}
#endif

} // namespace
} // namespace zelk
