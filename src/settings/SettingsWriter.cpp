/*
 * Builds the settings text from the catalogue and replaces rumm.ini with it through a staged file.
 * The layout is a contract with readSettingsLines: an empty line ends each section, and option
 * lines must keep the lengths by which the reader tells them apart. formatSettingsFile itself
 * touches no file.
 */
#include "settings/SettingsWriter.h"

#include "catalogue/GameFolders.h"
#include "platform/StagedFile.h"

namespace zelk {
namespace {

constexpr const char* kLineEnd = "\r\n";

std::string flag(bool value) {
    return value ? "1" : "0";
}

} // namespace

std::string formatSettingsFile(const Catalogue& catalogue) {
    const Options& options = catalogue.options;
    // The size of a full-screen window is not kept: the minimum is written in its place.
    const int width = options.fullScreen ? kMinimumWindowWidth : options.windowWidth;
    const int height = options.fullScreen ? kMinimumWindowHeight : options.windowHeight;
    std::string out;
    const auto line = [&out](const std::string& text) { out += text + kLineEnd; };
    line("//RummOptions");
    line("[Options]");
    line("Width=" + std::to_string(width));
    line("Height=" + std::to_string(height));
    line("FullScreen=" + flag(options.fullScreen));
    // One digit is needed here: "DisplayFormat=12" would have 16 characters and be read as
    // DisplayFormat2.
    line("DisplayFormat=" + std::to_string(options.displayFormat));
    line("DisplayFormat2=" + std::to_string(options.displayFormat2));
    line("SortList=" + flag(options.sortList));
    line("SortList2=" + flag(options.sortList2));
    line("MakeBackups=" + flag(options.makeBackups));
    line("");
    line("//Profiles to alert by Rumm");
    line("[Profiles]");
    // The ticks in catalogue.profiles decide, not the alertProfileNames that the reader filled.
    for (const ProfileEntry& profile : catalogue.profiles) {
        if (profile.ticked) {
            line(profile.folder);
        }
    }
    line("");
    line("//Favourite Sets 1-4");
    for (int p = 1; p <= kPresetCount; ++p) {
        line("[Set" + std::to_string(p) + "]");
        line("Name=" + catalogue.preset(p).caption);
        for (const std::string& member : catalogue.preset(p).members) {
            line(member);
        }
        line("");
    }
    // The game and older managers know none of this section; with the limits as they come,
    // the file is exactly as they write it.
    if (options.backupsToKeep > 0 || options.undoSaves != kDefaultUndoSaves) {
        line("//Kept by the manager alone");
        line(std::string("[") + kManagerSection + "]");
        // Each limit is tested again, so that 5 backups with the default undo count give
        // "BackupsToKeep=5" and no second line.
        if (options.backupsToKeep > 0) {
            line(std::string(kBackupsToKeepKey) + "=" + std::to_string(options.backupsToKeep));
        }
        if (options.undoSaves != kDefaultUndoSaves) {
            line(std::string(kUndoSavesKey) + "=" + std::to_string(options.undoSaves));
        }
        line("");
    }
    return out;
}

StagedPaths settingsFilePaths(const FileSystem& files, const std::string& gameRoot) {
    return stagedPaths(files, gameRoot, names::kSettingsFile,
                       std::string(names::kSettingsFile) + ".new");
}

void SaveINIFile(FileSystem& files, const Catalogue& catalogue, const StagedPaths& settings) {
    StagedFile staged(files, settings.temporary, settings.target);
    staged.output().write(formatSettingsFile(catalogue));
    // Comes last, so that an IoError while writing leaves the function before the target is
    // replaced.
    staged.commit();
}

} // namespace zelk
