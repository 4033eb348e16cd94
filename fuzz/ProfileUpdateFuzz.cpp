// The career and profile rewrites, one of the two files hostile (the first byte says which):
// either both files are rewritten and walk again, or the update stops with an IoError and the
// hostile file keeps its bytes.
#include "FuzzSupport.h"
#include "platform/IoError.h"
#include "save/ProfileUpdate.h"
#include "support/FixedClock.h"
#include "support/GameFolderBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelk;
    if (size == 0) {
        return 0;
    }
    const bool hostileCareer = data[0] % 2 == 0;
    const std::string hostile(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string career = fuzz::writeInput(
        "QX-SavesSinglePM/Player/Career.qxc", hostileCareer ? hostile : fixtures::careerFile(1, 2));
    const std::string profile =
        fuzz::writeInput("QX-SavesSinglePM/Player/Profile.qxp",
                         hostileCareer ? fixtures::profileFile(129, 122) : hostile);

    Catalogue catalogue = fuzz::sampleCatalogue(fuzz::folder());
    catalogue.profiles.push_back({"Player", true});
    FileSystem files;
    fixtures::FixedClock clock;
    try {
        UpdateProfiles(catalogue, files, clock, tickedProfileFiles(catalogue, files));
    } catch (const IoError&) {
        fuzz::require(fuzz::fileBytes(hostileCareer ? career : profile) == hostile,
                      "a refused file keeps its bytes");
        return 0;
    }
    fuzz::require(fuzz::cellCount(career) && fuzz::cellCount(profile),
                  "both rewritten files walk again");
    return 0;
}
