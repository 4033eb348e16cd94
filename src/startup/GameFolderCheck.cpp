/*
 * Recognises a game folder by its contents and words the message for a folder that fails. One
 * match is enough, so a root with only a FrontEnd folder passes. The message spells the names out
 * itself and has to follow changes to the check.
 */
#include "startup/GameFolderCheck.h"

#include "catalogue/GameFolders.h"

namespace zelk {

bool isGameFolder(const FileSystem& files, const std::string& root) {
    for (const char* folder : {names::kCarsFolder, names::kTracksFolder, names::kFrontEndFolder,
                               names::kProfilesFolder}) {
        if (files.isDirectory(files.lookup(root, folder))) {
            return true;
        }
    }
    return files.isFile(files.lookup(root, "QX_Starter.exe"));
}

std::string notAGameFolderText(const std::string& root) {
    return "The folder " + root +
           " is not a ZELK game folder: it holds none of \"QX-EditCars\", \"QX-EditTracks\", "
           "\"FrontEnd\", \"QX-SavesSinglePM\" and \"QX_Starter.exe\"";
}

} // namespace zelk
