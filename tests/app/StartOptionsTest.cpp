#include "app/StartOptions.h"

#include "support/TempDir.h"

#include <QtGlobal>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(StartOptions, TheCommandLineChoosesTheGameFolder) {
    fixtures::TempDir dir;
    fixtures::makeDirectories(dir / "Game \xE9");
    fixtures::writeFile(dir / "file", "");
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> exit;
        std::string gameFolder;
        bool choose = false;
    };
    const Case cases[] = {
        {{}, std::nullopt, ""}, // the working directory, as always
        {{dir / "Game \xE9"}, std::nullopt, dir / "Game \xE9"},
        {{"Game \xE9"}, std::nullopt, dir / "Game \xE9"}, // relative to the working directory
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
    std::filesystem::current_path(fixtures::fsPath(dir.path()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        const app::StartOptions options = app::parseStartOptions(c.arguments, "1.2");
        EXPECT_EQ(options.exit, c.exit);
        EXPECT_EQ(options.gameFolder, c.gameFolder);
        EXPECT_EQ(options.choose, c.choose);
        EXPECT_EQ(options.message.empty(), !c.exit.has_value());
    }
    std::filesystem::current_path(before);
    EXPECT_EQ(app::parseStartOptions({"--version"}, "1.2").message, "QX_Manager 1.2\n");
    EXPECT_TRUE(app::parseStartOptions({"-h"}, "1.2").message.starts_with("Usage: QX_Manager "));
}

TEST(StartOptions, TheChosenFolderIsRememberedForTheUser) {
    fixtures::TempDir config;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path()));
    EXPECT_EQ(app::rememberedGameFolder(), QString());
    app::rememberGameFolder("/games/ZELK");
    EXPECT_EQ(app::rememberedGameFolder(), "/games/ZELK");
    EXPECT_EQ(fixtures::readFile(config / "zelk-manager/game-folder"), "/games/ZELK\n");
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace zelk
