#pragma once

#include "install/AddonFinder.h"
#include "platform/FileSystem.h"

#include <string>
#include <vector>

namespace zelk {

// Where the install puts add-ons and how its messages name them, for planning and unpacking.

// "Car "Falcon" of "pack.zip"", as messages about one add-on begin.
std::string addonOf(const FoundAddon& addon, const std::string& archive);

// A folder where add-ons of one kind go, as the game spells it, and how messages name it.
struct KindFolder {
    std::string path;
    std::string shown;
};

// The folders whose names an add-on of that kind must not take: QX-EditTracks for a scenery,
// QX-EditCars and its bak for a car; the first is where it goes.
std::vector<KindFolder> foldersFor(const FileSystem& files, const std::string& gameRoot,
                                   AddonKind kind);
std::string destinationOf(const FileSystem& files, const std::string& gameRoot, AddonKind kind);

} // namespace zelk
