#include "scan/CarScan.h"

#include "catalogue/CarFolders.h"
#include "catalogue/GameFolders.h"
#include "gametable/GameTableWalk.h"
#include "platform/FilesReadAhead.h"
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
    walkGameTable(
        reader,
        [&car](const CellPosition& at, const Cell& cell) {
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
        },
        [](const std::string& table, const std::string& column) {
            return (table == "Edit_3DCarsDB" && column == "ClassName") ||
                   (table == "Edit_CarsDB" && (column == "CarName" || column == "RaceClass"));
        });
}

// The car folders among entries, skipping those that are not folders and, when skipName is
// given, the entry of that name in any letter case.
std::vector<const DirEntry*> carFolderEntries(const std::vector<DirEntry>& entries,
                                              std::string_view skipName = {}) {
    std::vector<const DirEntry*> folders;
    folders.reserve(entries.size());
    for (const DirEntry& entry : entries) {
        if (entry.isDirectory &&
            (skipName.empty() || !equalsIgnoringAsciiCase(entry.name, skipName))) {
            folders.push_back(&entry);
        }
    }
    return folders;
}

// The cars of folders in parent, each read from its car file, read ahead; cars[i] is the car
// of folders[i] once next() has given it. A file that cannot be read is still a car: the failure
// is kept in readErrors, to be shown at the car's turn in the progress.
class CarFilesAhead {
public:
    CarFilesAhead(FileSystem& files, const std::string& parent,
                  const std::vector<const DirEntry*>& folders, CarPlace place)
        : cars_(carsOf(folders, place)), errors_(folders.size()),
          files_(files, pathsOf(parent, folders), std::string(names::kCarFile),
                 [this](std::size_t i, InputFile& file) { read(i, file); }) {}

    // The car of the next folder, read; nothing when the folder has no car file.
    std::optional<CarEntry> next(std::string& error) {
        const std::size_t i = taken_++;
        try {
            if (!files_.next()) {
                return std::nullopt;
            }
        } catch (const IoError& failure) {
            errors_[i] = failure.what();
        }
        error = std::move(errors_[i]);
        return std::move(cars_[i]);
    }

private:
    static std::vector<CarEntry> carsOf(const std::vector<const DirEntry*>& folders,
                                        CarPlace place) {
        std::vector<CarEntry> cars;
        cars.reserve(folders.size());
        for (const DirEntry* entry : folders) {
            cars.push_back({entry->name, place, place == CarPlace::Installed});
        }
        return cars;
    }

    static std::vector<std::string> pathsOf(const std::string& parent,
                                            const std::vector<const DirEntry*>& folders) {
        std::vector<std::string> paths;
        paths.reserve(folders.size());
        for (const DirEntry* entry : folders) {
            paths.push_back(FileSystem::join(parent, entry->name));
        }
        return paths;
    }

    void read(std::size_t i, InputFile& file) {
        try {
            ScanCAR(std::move(file), cars_[i]);
        } catch (const IoError& failure) {
            errors_[i] = failure.what();
        }
    }

    std::vector<CarEntry> cars_;
    std::vector<std::string> errors_;
    std::size_t taken_ = 0;
    FilesReadAhead files_; // last: its threads use the vectors above until it is gone
};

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
    const std::vector<DirEntry> installedEntries = files.list(carsFolder);
    const std::vector<const DirEntry*> installed = carFolderEntries(installedEntries, "BAK");
    folders.reserve(installed.size());
    catalogue.cars.reserve(installed.size());
    {
        CarFilesAhead cars(files, carsFolder, installed, CarPlace::Installed);
        for (const DirEntry* entry : installed) {
            platform.progress.showName(entry->name);
            std::string error;
            if (std::optional<CarEntry> car = cars.next(error)) {
                catalogue.cars.push_back(std::move(*car));
                readErrors.push_back(std::move(error));
                folders.insert(entry->name);
            } else {
                Err(platform.dialogs, CarFolderWarning::NoCarFile, entry->name);
            }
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
        const std::vector<DirEntry> parkedEntries = files.list(parkedFolder);
        const std::vector<const DirEntry*> parked = carFolderEntries(parkedEntries);
        catalogue.cars.reserve(catalogue.cars.size() + parked.size());
        CarFilesAhead cars(files, parkedFolder, parked, CarPlace::Parked);
        for (const DirEntry* entry : parked) {
            platform.progress.showName(entry->name);
            std::string error;
            std::optional<CarEntry> car = cars.next(error);
            if (!car) {
                Err(platform.dialogs, CarFolderWarning::NoCarFile, entry->name);
            } else if (!folders.insert(entry->name).second) {
                Err(platform.dialogs, CarFolderWarning::InBothPlaces, entry->name);
            } else {
                catalogue.cars.push_back(std::move(*car));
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
