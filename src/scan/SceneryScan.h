#pragma once

#include "catalogue/Catalogue.h"
#include "platform/Platform.h"

#include <string>

namespace zelk {

enum class SceneryScanOutcome {
    Listed,          // sceneries loaded and their registration read
    NoTracksFolder,  // QX-EditTracks missing: nothing loaded
    NoFrontEndFolder // sceneries loaded, FrontEnd missing (reported): nothing registered
};

inline constexpr const char* kNoTracksFolderLine =
    "No add-on tracks folder found. (\"QX-EditTracks\")";

// Loads the sceneries of QX-EditTracks in ascending byte order of their folder names and ticks
// those whose engine name stands, ignoring a-z case, in an "EngineName" cell of SceneryDB from
// row 10 on. A track information file or QX.ds that cannot be read is reported and the scan
// goes on with what it has.
SceneryScanOutcome Scan4Tracks(Catalogue& catalogue, Platform& platform);

// Ascending by unsigned bytes, a prefix before the longer name.
bool sceneryFolderLess(const std::string& a, const std::string& b);

} // namespace zelk
