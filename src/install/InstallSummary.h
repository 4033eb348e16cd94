#pragma once

#include "install/AddonInstall.h"
#include "text/SizeText.h"

#include <cstdint>
#include <string>

namespace zelk {

// What the plan would install and what it refuses, asked before installing; empty when there
// is nothing to install (installMessages() then says why).
std::string installQuestion(const InstallPlan& plan);

// What an install did, in one line for the status line.
std::string installSummary(const InstallPlan& plan);

} // namespace zelk
