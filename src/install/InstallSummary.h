#pragma once

#include "install/AddonInstall.h"

#include <cstdint>
#include <string>

namespace zelk {

// "512 bytes", "5 KB", "1.2 MB", "3.4 GB": sizes as the player reads them.
std::string sizeText(std::uint64_t bytes);

// What the plan would install and what it refuses, asked before installing; empty when there
// is nothing to install (installMessages() then says why).
std::string installQuestion(const InstallPlan& plan);

// What an install did, in one line for the status line.
std::string installSummary(const InstallPlan& plan);

} // namespace zelk
