#pragma once

#include "install/AddonSource.h"
#include "platform/NativeFiles.h"

#include <optional>
#include <string>
#include <vector>

namespace zelk {

// Reads a folder a player unpacked as an archive of it would be read: the folder itself first,
// then everything below it, each folder's entries in listing order, every name beginning with
// the folder's own (topName). Links, devices and the like come out as what they are, for the
// checks to refuse; nothing is followed out of the folder.
class FolderReader final : public AddonSource {
public:
    FolderReader(FileSystem& files, std::string path, std::string topName);

    std::optional<ArchiveEntry> next() override;
    std::string_view readBlock() override;
    // A folder is not packed: what it unpacks to is on disk already, no bomb.
    std::uint64_t packedSize() const override;

private:
    struct Listed {
        std::string path;   // on disk
        std::string prefix; // its name as an entry, with a closing '/'
        std::vector<DirEntry> entries;
        std::size_t next = 0;
        std::optional<native::Identity> identity; // none for the dropped folder itself
    };

    std::optional<native::Identity> identityBelowTop(const std::string& path,
                                                     const std::string& prefix) const;
    void enter(std::string path, std::string prefix);
    void checkFoldersUnchanged(const std::string& entry) const;
    [[noreturn]] void unreadable(const std::string& entry, const std::string& why) const;

    FileSystem& files_;
    std::string path_;
    std::string topName_;
    bool started_ = false;
    std::vector<Listed> open_; // the folders being read, the innermost last
    std::optional<InputFile> file_;
    std::string fileName_; // the current file's name as an entry
    std::string block_;
};

} // namespace zelk
