/*
 * Finds the folder a car place stands for and words the warning boxes about car folders.
 * reportFailedMove is the way in after a failed move: when the error code says the name is taken,
 * takenAt picks the clash warning and Err shows it, otherwise the box is built here from the
 * disk's reason. Nothing here moves a folder or keeps state.
 */
#include "catalogue/CarFolders.h"

#include "catalogue/GameFolders.h"
#include "catalogue/ShownGamePath.h"
#include "text/Quoted.h"

#include <cerrno>

namespace zelk {

std::string carPlaceFolder(const FileSystem& files, const std::string& gameRoot, CarPlace place) {
    // The parked folder is looked up inside the cars folder as just found, so each of the two
    // names is matched at its own level.
    const std::string carsFolder = files.lookup(gameRoot, names::kCarsFolder);
    return place == CarPlace::Installed ? carsFolder
                                        : files.lookup(carsFolder, names::kParkedCarsFolder);
}

void Err(Dialogs& dialogs, CarFolderWarning kind, const std::string& name) {
    static const char* const kSorry =
        ".\n\rStill car will be installed. You have to solve this case on your own, sorry.";
    // The switch has no default: a new kind needs a case here, or its box would come up with an
    // empty text.
    std::string text;
    switch (kind) {
    case CarFolderWarning::NoCarFile:
        text = "Folder " + name + " contains no EditCar.car file. Folder skipped.";
        break;
    case CarFolderWarning::TakenWhereInstalled:
        text = "\"QX-EditCars\" folder already contains " + name + kSorry;
        break;
    case CarFolderWarning::TakenWhereParked:
        text = "\"QX-EditCars\\Bak\" folder already contains " + name + kSorry;
        break;
    case CarFolderWarning::InBothPlaces:
        text = "Two folders with identical names (" + name +
               ") encountered.\n\rDevodare will ignore this. You have to delete one of them.";
        break;
    }
    dialogs.messageBox(text, "Error", MessageIcon::Warning);
}

CarFolderWarning takenAt(CarPlace destination) {
    return destination == CarPlace::Installed ? CarFolderWarning::TakenWhereInstalled
                                              : CarFolderWarning::TakenWhereParked;
}

void reportFailedMove(Dialogs& dialogs, const std::string& name, CarPlace destination,
                      const IoError& error) {
    // With only two places, the destination also tells the source: a car bound for Installed comes
    // from the parked folder.
    const bool install = destination == CarPlace::Installed;
    // A folder renamed onto a folder with content says ENOTEMPTY on some disks.
    if (error.code() == EEXIST || error.code() == ENOTEMPTY) {
        Err(dialogs, takenAt(destination), name);
        return;
    }
    const std::string installed = quoted(shownGamePath(kInstalledCarsPath));
    const std::string parked = quoted(shownGamePath(kParkedCarsPath));
    dialogs.messageBox("Folder " + name + " could not be moved from " +
                           (install ? parked : installed) + " to " +
                           (install ? installed : parked) + ": " + error.reason() + ".",
                       "Error", MessageIcon::Warning);
}

} // namespace zelk
