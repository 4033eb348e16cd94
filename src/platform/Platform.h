#pragma once

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/ProgressDisplay.h"
#include "platform/Shell.h"

namespace zelk {

// The services a command needs from its surroundings, implemented by the windows and by
// recorders in tests.
struct Platform {
    FileSystem& files;
    Dialogs& dialogs;
    ProgressDisplay& progress;
    Shell& shell;
};

} // namespace zelk
