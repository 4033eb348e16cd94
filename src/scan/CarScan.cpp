#include "scan/CarScan.h"

#include "catalogue/CarFolders.h"
#include "catalogue/GameFolders.h"
#include "gametable/GameTableWalk.h"
#include "platform/IoError.h"
#include "scan/CarModel.h"
#include "scan/ScanMessages.h"
#include "text/AsciiCase.h"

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

void readCarValues(GameTableReader& reader, CarEntry& car) {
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

// Reads the values of car from the car file in folder, opened once; false when the folder has
// no car file. A file that cannot be read is still a car: the failure is kept in error, to be
// shown at the car's turn in the progress.
bool readCarFolder(FileSystem& files, const std::string& folder, CarEntry& car,
                   std::string& error) {
    try {
        std::optional<InputFile> carFile = files.openFile(folder, names::kCarFile);
        if (!carFile) {
            return false;
        }
        GameTableReader reader(std::move(*carFile));
        readCarValues(reader, car);
    } catch (const IoError& failure) {
        error = failure.what();
    }
    return true;
}

} // namespace

int progressBarWidth(int i, int n) {
    return static_cast<int>(std::nearbyint(static_cast<double>(i) / n * kProgressBarFullWidth));
}

void ScanCAR(FileSystem& files, const std::string& path, CarEntry& car) {
    GameTableReader reader(files, path);
    readCarValues(reader, car);
}

void ScanCAR(InputFile input, CarEntry& car) {
    GameTableReader reader(std::move(input));
    readCarValues(reader, car);
}

bool Scan4Cars(Catalogue& catalogue, Platform& platform, bool makeMissingParkedFolder) {
    FileSystem& files = platform.files;
    const std::string carsFolder = files.lookup(catalogue.gameRoot, names::kCarsFolder);
    if (!files.isDirectory(carsFolder)) {
        reportMissingFolder(platform, missingCarsFolderText(), "ZELK Car Manager Error");
        return false;
    }
    // Each car file is read as its folder is listed; what could not be read is reported when
    // the progress reaches the car, as if it were read then.
    std::unordered_set<std::string> folders;
    std::vector<std::string> readErrors; // of each listed car, in catalogue order
    for (const DirEntry& entry : files.list(carsFolder)) {
        if (!entry.isDirectory || toAsciiUpper(entry.name) == "BAK") {
            continue;
        }
        platform.progress.showName(entry.name);
        CarEntry car{entry.name, CarPlace::Installed, true};
        if (std::string error;
            readCarFolder(files, FileSystem::join(carsFolder, entry.name), car, error)) {
            catalogue.cars.push_back(std::move(car));
            readErrors.push_back(std::move(error));
            folders.insert(entry.name);
        } else {
            Err(platform.dialogs, CarFolderWarning::NoCarFile, entry.name);
        }
    }

    const std::string parkedFolder = files.lookup(carsFolder, names::kParkedCarsFolder);
    if (makeMissingParkedFolder && !files.exists(parkedFolder)) {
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
            CarEntry car{entry.name, CarPlace::Parked, false};
            std::string error;
            if (!readCarFolder(files, FileSystem::join(parkedFolder, entry.name), car, error)) {
                Err(platform.dialogs, CarFolderWarning::NoCarFile, entry.name);
            } else if (!folders.insert(entry.name).second) {
                Err(platform.dialogs, CarFolderWarning::InBothPlaces, entry.name);
            } else {
                catalogue.cars.push_back(std::move(car));
                readErrors.push_back(std::move(error));
            }
        }
    }

    const int count = catalogue.carCount();
    for (int i = 1; i <= count; ++i) {
        platform.progress.setBarWidth(progressBarWidth(i, count));
        platform.progress.showName(catalogue.car(i).folder);
        if (const std::string& error = readErrors[static_cast<std::size_t>(i - 1)];
            !error.empty()) {
            catalogue.car(i).readError = error;
            showIoError(platform.dialogs, error);
        }
    }
    return true;
}

} // namespace zelk
