/*
 * Numbers the ticked sceneries and their tracks, counting on from the game's own rows, and checks
 * whether they can be registered at all. registeredSceneries does no checking itself, so
 * checkRegistrable has to run before its result is used.
 */
#include "frontend/Registration.h"

#include "platform/IoError.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace zelk {
namespace {

constexpr std::size_t kMaximumRows = std::numeric_limits<std::uint16_t>::max();

// field is called only for a refused path, so a track's field name is put together only then. An
// empty path passes.
template <typename FieldName>
void checkPicturePath(const SceneryEntry& scenery, std::string_view path, FieldName field) {
    const auto breaksTheQuotedText = [](char c) {
        return c == '"' || c == '\r' || c == '\n' || c == '\0';
    };
    if (std::any_of(path.begin(), path.end(), breaksTheQuotedText)) {
        throw Refusal("The scenery \"" + scenery.folderName + "\" cannot be registered: its " +
                      std::string(field()) +
                      " holds a double quote, a line break or a zero byte, which the front-end "
                      "script cannot carry");
    }
}

} // namespace

std::vector<RegisteredScenery> registeredSceneries(const Catalogue& catalogue) {
    std::vector<RegisteredScenery> registered;
    // Runs on across sceneries. With 3 and 5 tracks, the first scenery gets kGameTrackRows to
    // kGameTrackRows + 2, the second + 3 to + 7.
    std::uint32_t nextTrack = kGameTrackRows;
    for (int i = 1; i <= catalogue.sceneryCount(); ++i) {
        const SceneryEntry& scenery = catalogue.scenery(i);
        if (!scenery.ticked) {
            continue;
        }
        RegisteredScenery& entry = registered.emplace_back();
        entry.catalogueIndex = i;
        entry.scenery = &scenery;
        // The new entry is already counted in size(), hence the - 1: the first one gets
        // kGameSceneryRows itself.
        entry.identifier = static_cast<std::uint32_t>(kGameSceneryRows + registered.size() - 1);
        entry.firstTrackIdentifier = nextTrack;
        nextTrack += static_cast<std::uint32_t>(scenery.trackCount());
        // For a scenery without tracks this is one less than firstTrackIdentifier.
        entry.lastTrackIdentifier = nextTrack - 1;
    }
    return registered;
}

std::string picturePrefix(int catalogueIndex) {
    // The zeros are fixed text, not padding: index 1 gives "_000", index 11 gives "_0010".
    return "_00" + std::to_string(catalogueIndex - 1);
}

void checkRegistrable(const Catalogue& catalogue) {
    std::size_t sceneryRows = kGameSceneryRows;
    std::size_t trackRows = kGameTrackRows;
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        // An unticked scenery gets no row, so neither its paths nor its tracks can cause a
        // refusal.
        if (!scenery.ticked) {
            continue;
        }
        ++sceneryRows;
        trackRows += scenery.tracks.size();
        checkPicturePath(scenery, scenery.bgPicturePath, [] { return "background picture path"; });
        checkPicturePath(scenery, scenery.olPicturePath, [] { return "overlay picture path"; });
        checkPicturePath(scenery, scenery.flPicturePath, [] { return "flag picture path"; });
        checkPicturePath(scenery, scenery.ldPicturePath, [] { return "loading picture path"; });
        for (int t = 1; t <= scenery.trackCount(); ++t) {
            checkPicturePath(scenery, scenery.track(t).picturePath,
                             [t] { return "picture path of track " + std::to_string(t); });
        }
    }
    // Both totals include the game's own rows. Exactly 65535 still passes.
    if (sceneryRows > kMaximumRows || trackRows > kMaximumRows) {
        throw Refusal("The ticked sceneries need " + std::to_string(sceneryRows) +
                      " scenery rows and " + std::to_string(trackRows) +
                      " track rows; the front-end database holds at most " +
                      std::to_string(kMaximumRows) + " of each");
    }
}

} // namespace zelk
