#pragma once

#include "catalogue/CarEntry.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

#include <string>

namespace zelk {

// The folder holding the cars of a place: QX-EditCars or its bak folder, whatever their letter
// case on disk.
std::string carPlaceFolder(const FileSystem& files, const std::string& gameRoot, CarPlace place);

// The four warnings about a car folder (kind 1 to 4): no car file, a clash when installing, a
// clash when parking, and the same name in both places.
void Err(Dialogs& dialogs, int kind, const std::string& name);

} // namespace zelk
