#pragma once

#include "catalogue/CarEntry.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/IoError.h"

#include <string>

namespace zelk {

// The folder holding the cars of a place: QX-EditCars or its bak folder, whatever their letter
// case on disk.
std::string carPlaceFolder(const FileSystem& files, const std::string& gameRoot, CarPlace place);

// The four warnings about a car folder.
enum class CarFolderWarning { NoCarFile, TakenWhereInstalled, TakenWhereParked, InBothPlaces };
void Err(Dialogs& dialogs, CarFolderWarning kind, const std::string& name);
// The warning of a move whose name is taken at its destination.
CarFolderWarning takenAt(CarPlace destination);

// The warning for a car folder that could not be moved to destination: Err's clash warning
// when the name is taken there, else one that gives the disk's reason and both folders.
void reportFailedMove(Dialogs& dialogs, const std::string& name, CarPlace destination,
                      const IoError& error);

} // namespace zelk
