#include "scan/CarScan.h"

#include "catalogue/CarFolders.h"
#include "catalogue/GameFolders.h"
#include "gametable/GameTableWalk.h"
#include "platform/IoError.h"
#include "scan/CarModel.h"
#include "scan/ScanMessages.h"

#include <cmath>
#include <unordered_set>

namespace zelk {
namespace {

constexpr int kValueRow = 2;

std::string missingCarsFolderText() {
    return "Add-on cars folder \"QX-EditCars\" could not be found. Possible cause:\r\n"
           "  - Tool started not in ZELK folder\r\n"
           "  - No add-on cars installed";
}

// The car file of a car folder, found whatever its letter case; empty when there is none.
std::string carFileIn(const FileSystem& files, const std::string& folder) {
    std::string carFile = files.lookup(folder, names::kCarFile);
    return files.isFile(carFile) ? carFile : std::string();
}

} // namespace

int progressBarWidth(int i, int n) {
    return static_cast<int>(std::nearbyint(static_cast<double>(i) / n * kProgressBarFullWidth));
}

void ScanCAR(FileSystem& files, const std::string& path, CarEntry& car) {
    GameTableReader reader(files, path);
    walkGameTable(reader, [&car](const CellPosition& at, const Cell& cell) {
        if (at.row != kValueRow) {
            return WalkStep::Continue;
        }
        if (at.table == "Edit_3DCarsDB" && at.column == "ClassName") {
            car.className = cell.text;
        }
        if (at.table == "Edit_CarsDB" && at.column == "CarName") {
            car.carName = cell.text;
            car.model = computeModel(car.className, car.carName);
        }
        if (at.table == "Edit_CarsDB" && at.column == "RaceClass") {
            car.raceClass = cell.lowWord;
            return WalkStep::Stop;
        }
        return WalkStep::Continue;
    });
}

bool Scan4Cars(Catalogue& catalogue, Platform& platform) {
    FileSystem& files = platform.files;
    const std::string carsFolder = files.lookup(catalogue.gameRoot, names::kCarsFolder);
    if (!files.isDirectory(carsFolder)) {
        reportMissingFolder(platform, missingCarsFolderText(), "ZELK Car Manager Error");
        return false;
    }
    std::unordered_set<std::string> folders;
    std::vector<std::string> carFiles; // of each listed car, in catalogue order
    for (const DirEntry& entry : files.list(carsFolder)) {
        if (!entry.isDirectory || toAsciiUpper(entry.name) == "BAK") {
            continue;
        }
        platform.progress.showName(entry.name);
        if (std::string carFile = carFileIn(files, FileSystem::join(carsFolder, entry.name));
            !carFile.empty()) {
            catalogue.cars.push_back({entry.name, CarPlace::Installed, true});
            carFiles.push_back(std::move(carFile));
            folders.insert(entry.name);
        } else {
            Err(platform.dialogs, 1, entry.name);
        }
    }

    const std::string parkedFolder = files.lookup(carsFolder, names::kParkedCarsFolder);
    if (!files.exists(parkedFolder)) {
        try {
            files.createDirectory(parkedFolder);
        } catch (const IoError&) {
            // Nothing to list then; the save reports a folder it cannot use.
        }
    }
    if (files.isDirectory(parkedFolder)) {
        for (const DirEntry& entry : files.list(parkedFolder)) {
            if (!entry.isDirectory) {
                continue;
            }
            platform.progress.showName(entry.name);
            std::string carFile = carFileIn(files, FileSystem::join(parkedFolder, entry.name));
            if (carFile.empty()) {
                Err(platform.dialogs, 1, entry.name);
            } else if (!folders.insert(entry.name).second) {
                Err(platform.dialogs, 4, entry.name);
            } else {
                catalogue.cars.push_back({entry.name, CarPlace::Parked, false});
                carFiles.push_back(std::move(carFile));
            }
        }
    }

    const int count = catalogue.carCount();
    for (int i = 1; i <= count; ++i) {
        CarEntry& car = catalogue.car(i);
        platform.progress.setBarWidth(progressBarWidth(i, count));
        platform.progress.showName(car.folder);
        const std::string& carFile = carFiles[static_cast<std::size_t>(i - 1)];
        if (!files.isFile(carFile)) { // gone since the listing
            continue;
        }
        try {
            ScanCAR(files, carFile, car);
        } catch (const IoError& error) {
            showIoError(platform.dialogs, error.what());
        }
    }
    return true;
}

} // namespace zelk
