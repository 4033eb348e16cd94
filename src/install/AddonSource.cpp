#include "install/AddonSource.h"

#include "install/ArchiveReader.h"
#include "install/FolderReader.h"
#include "text/Quoted.h"

namespace zelk {

std::unique_ptr<AddonSource> openAddonSource(FileSystem& files, const std::string& path,
                                             const std::string& shownName) {
    if (!files.isDirectory(path)) {
        return std::make_unique<ArchiveReader>(files, path, shownName);
    }
    // A whole disk holds no add-on of its own, and listing it would take long for nothing.
    if (shownName.empty() || shownName.back() == ':') {
        throw ArchiveError(quoted(path) + " is a whole disk, not an add-on's folder.");
    }
    return std::make_unique<FolderReader>(files, path, shownName);
}

} // namespace zelk
