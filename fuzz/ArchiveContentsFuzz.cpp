// What an archive holds: any bytes, as an archive of any format, give either a refusal or
// add-ons whose folder names stay inside the folder they install into, and every entry belongs
// to at most one of them. Unpacking is read too, up to a bound, for the decompressors' sake.
#include "FuzzSupport.h"
#include "install/AddonFinder.h"
#include "install/ArchiveReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelk;
    constexpr std::size_t kReadAtMost = std::size_t{1} << 20;
    std::vector<ArchiveEntry> entries;
    try {
        ArchiveReader reader(std::string_view(reinterpret_cast<const char*>(data), size),
                             "input.zip");
        std::size_t read = 0;
        while (std::optional<ArchiveEntry> entry = reader.next()) {
            for (std::string_view block = reader.readBlock(); !block.empty() && read < kReadAtMost;
                 block = reader.readBlock()) {
                read += block.size();
            }
            entries.push_back(std::move(*entry));
        }
    } catch (const ArchiveError&) {
        // A damaged archive is refused whole; what was listed before is looked through anyway.
    }
    const ArchiveContents found = findAddons(entries, "input.zip");
    fuzz::require(found.refusal.empty() || found.addons.empty(),
                  "a refused archive installs nothing");
    if (!found.refusal.empty()) {
        return 0;
    }
    fuzz::require(found.addonOfEntry.size() == entries.size(), "every entry is placed");
    for (const int addon : found.addonOfEntry) {
        fuzz::require(addon >= -1 && addon < static_cast<int>(found.addons.size()),
                      "an entry belongs to a found add-on or to none");
    }
    for (const FoundAddon& addon : found.addons) {
        fuzz::require(!addon.folder.empty() && addon.folder != "." && addon.folder != ".." &&
                          addon.folder.find_first_of("/\\:") == std::string::npos,
                      "an add-on's folder name is one name inside its folder");
        fuzz::require(addon.prefix.empty() || addon.prefix.back() == '/',
                      "an add-on's place in the archive is a folder");
    }
    return 0;
}
