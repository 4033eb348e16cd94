/*
 * Builds a sample add-on zip by writing the add-ons to a temporary folder and reading their files
 * back into the archive under new paths.
 */
#include "sample-game/SampleDownload.h"

#include "sample-game/SampleGame.h"
#include "support/ArchiveBuilder.h"
#include "support/TempDir.h"

#include <filesystem>

namespace zelk::sample {

void writeSampleDownload(const std::string& archivePath) {
    const fixtures::TempDir made(fixtures::Disk::Local);
    writeSampleAddons(made.path());
    const auto file = [&](const std::string& relative) {
        return fixtures::readFile(made / relative);
    };
    // A bare file name goes where the program runs; its folder is there already.
    if (const std::filesystem::path folder = std::filesystem::path(archivePath).parent_path();
        !folder.empty()) {
        fixtures::makeDirectories(folder.string());
    }
    // The game's own folders are left out of the archive paths:
    // QX-EditCars/Vireo_Turbo/EditCar.car becomes Vireo Turbo pack/Vireo_Turbo/EditCar.car. The
    // paths given to file must match what writeSampleAddons lays out.
    fixtures::writeArchive(
        archivePath, fixtures::ArchiveFormat::Zip,
        {{"Vireo Turbo pack/readme.txt", "Unpack the folders into your game, or let the "
                                         "manager do it.\r\n"},
         {"Vireo Turbo pack/Vireo_Turbo/EditCar.car", file("QX-EditCars/Vireo_Turbo/EditCar.car")},
         {"Vireo Turbo pack/desert_loop/EditTrack.sci",
          file("QX-EditTracks/desert_loop/EditTrack.sci")}});
}

} // namespace zelk::sample
