#pragma once

#include <string>

namespace zelk::sample {

// Writes a zip as players download them, to try installing: a car one folder too deep, a
// scenery, and a readme that belongs to neither.
void writeSampleDownload(const std::string& archivePath);

} // namespace zelk::sample
