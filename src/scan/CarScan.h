#pragma once

#include "catalogue/CarFolders.h"
#include "catalogue/Catalogue.h"
#include "platform/Platform.h"

#include <string>

namespace zelk {

inline constexpr int kProgressBarFullWidth = 321;

// Width of the progress bar after car i of n: i / n of the full width, halves to even.
int progressBarWidth(int i, int n);

// Reads class name, car name, model and race class of car from the car file at path. Stops at
// the race class cell of row 2. Throws IoError for a file that cannot be read to that point.
void ScanCAR(FileSystem& files, const std::string& path, CarEntry& car);
// The same for a car file opened already (or in memory, as an archive gives it).
void ScanCAR(InputFile input, CarEntry& car);

// Fills the cars of the catalogue from QX-EditCars and its bak folder under gameRoot, driving
// the progress display, and makes a missing bak folder unless told to change nothing. Returns
// false when QX-EditCars is missing (reported to the user).
bool Scan4Cars(Catalogue& catalogue, Platform& platform, bool makeMissingParkedFolder = true);

} // namespace zelk
