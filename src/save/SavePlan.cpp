#include "save/SavePlan.h"

#include "catalogue/CarFolders.h"
#include "catalogue/GameFolders.h"

namespace zelk {
namespace {

// A game file to replace, under the name it will have; existing is the file it replaces.
PlannedFile replacement(const FileSystem& files, std::string path, const std::string& existing) {
    return {FileAction::Replace, std::move(path), {}, files.isReadOnly(existing)};
}

// The game file called name in folder, to be replaced under its given spelling.
PlannedFile replacement(const FileSystem& files, const std::string& folder, const char* name) {
    return replacement(files, FileSystem::join(folder, name), files.lookup(folder, name));
}

std::vector<CarMove> carMoves(const Catalogue& catalogue, const FileSystem& files) {
    const std::string installed = carPlaceFolder(files, catalogue.gameRoot, CarPlace::Installed);
    const std::string parked = carPlaceFolder(files, catalogue.gameRoot, CarPlace::Parked);
    const auto installedNames = files.upperCaseNames(installed);
    const auto parkedNames = files.upperCaseNames(parked);
    std::vector<CarMove> moves;
    for (int i = 1; i <= catalogue.carCount(); ++i) {
        const CarEntry& car = catalogue.car(i);
        const bool install = car.enabled && car.location == CarPlace::Parked;
        const bool park = !car.enabled && car.location == CarPlace::Installed;
        if (!install && !park) {
            continue;
        }
        const std::string& targetFolder = install ? installed : parked;
        CarMove& move = moves.emplace_back();
        move.car = i;
        move.from = FileSystem::join(install ? parked : installed, car.folder);
        move.to = FileSystem::join(targetFolder, car.folder);
        move.destination = install ? CarPlace::Installed : CarPlace::Parked;
        move.clashForeseen =
            (install ? installedNames : parkedNames).contains(toAsciiUpper(car.folder));
    }
    return moves;
}

void planFrontEnd(const Catalogue& catalogue, const FileSystem& files,
                  std::vector<PlannedFile>& planned) {
    const std::string frontEnd = files.lookup(catalogue.gameRoot, names::kFrontEndFolder);
    const auto keep = [&](const char* gameFile, const char* backupName) {
        if (!files.exists(files.lookup(frontEnd, backupName))) {
            planned.push_back({FileAction::KeepAsBackup, FileSystem::join(frontEnd, backupName),
                               files.lookup(frontEnd, gameFile)});
        }
    };
    keep(names::kFrontEndDatabase, names::kFrontEndDatabaseBackup);
    keep(names::kFrontEndScript, names::kFrontEndScriptBackup);
    planned.push_back(replacement(files, frontEnd, names::kFrontEndScript));
    planned.push_back(replacement(files, frontEnd, names::kFrontEndDatabase));
}

void planProfiles(const Catalogue& catalogue, const FileSystem& files,
                  std::vector<PlannedFile>& planned) {
    const std::string profiles = files.lookup(catalogue.gameRoot, names::kProfilesFolder);
    for (const auto& [fileName, backupBase] :
         {std::pair{names::kCareerFile, "Career"}, std::pair{names::kProfileFile, "Profile"}}) {
        for (const ProfileEntry& profile : catalogue.profiles) {
            if (!profile.ticked) {
                continue;
            }
            const std::string folder = FileSystem::join(profiles, profile.folder);
            if (catalogue.options.makeBackups) {
                planned.push_back(
                    {FileAction::KeepAsBackup,
                     FileSystem::join(folder, std::string(backupBase) + kStampPlaceholder + ".bak"),
                     files.lookup(folder, fileName)});
            }
            planned.push_back(replacement(files, folder, fileName));
        }
    }
}

} // namespace

SavePlan planSave(const Catalogue& catalogue, const FileSystem& files) {
    SavePlan plan;
    plan.moves = carMoves(catalogue, files);
    planFrontEnd(catalogue, files, plan.files);
    planProfiles(catalogue, files, plan.files);
    const std::string settings = files.lookup(catalogue.gameRoot, names::kSettingsFile);
    plan.files.push_back(files.exists(settings) ? replacement(files, settings, settings)
                                                : PlannedFile{FileAction::Create, settings});
    return plan;
}

} // namespace zelk
