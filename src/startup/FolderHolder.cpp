/*
 * Words the refusal in two halves: who holds the folder, taken as another save unless
 * installFolderIn finds an install, and what was therefore not done.
 */
#include "startup/FolderHolder.h"

#include "install/InstallFolders.h"

namespace zelk {

std::string folderHeldText(FileSystem& files, const std::string& gameRoot, FolderWrite write) {
    const std::string holder = installFolderIn(files, gameRoot)
                                   ? "An install of add-ons into this game folder is running."
                                   : "Another save of this game folder is running.";
    return holder +
           (write == FolderWrite::Save ? " Nothing was saved." : " Nothing was installed.");
}

} // namespace zelk
