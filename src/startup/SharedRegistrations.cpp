/*
 * Decides which sceneries count as registered where the front-end database alone cannot tell. Both
 * entry points compare folder names in upper case with those remembered from the last save, undo
 * or restore, and correct the ticked and registered flags that Scan4Tracks has set, so they run
 * after it. One takes marks away within a group of shared names, the other adds them.
 */
#include "startup/SharedRegistrations.h"

#include "catalogue/SharedEngineNames.h"
#include "platform/IoError.h"
#include "save/UndoFolder.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <optional>
#include <set>

namespace zelk {
namespace {

// The scenery folders the last save, undo or restore left registered, in upper case (a-z); none
// when nothing says.
std::set<std::string> rememberedRegistrations(FileSystem& files, const std::string& gameRoot) {
    std::set<std::string> folders;
    try {
        if (const std::optional<AfterSave> after = UndoFolder(files, gameRoot).after()) {
            for (const std::string& folder : after->registeredSceneries) {
                folders.insert(toAsciiUpper(folder));
            }
        }
    } catch (const IoError&) {
        // An unreadable note remembers nothing: the first of each group is taken.
    }
    return folders;
}

} // namespace

void settleSharedRegistrations(FileSystem& files, Catalogue& catalogue) {
    const std::vector<EngineNameGroup> groups = sharedEngineNames(catalogue);
    std::optional<std::set<std::string>> remembered;
    for (const EngineNameGroup& group : groups) {
        std::vector<int> registered;
        std::copy_if(group.sceneries.begin(), group.sceneries.end(), std::back_inserter(registered),
                     [&](int i) { return catalogue.scenery(i).registered; });
        if (registered.size() < 2) {
            continue;
        }
        // The note is read once at most, and only when some group has two or more registered
        // folders.
        if (!remembered) {
            remembered = rememberedRegistrations(files, catalogue.gameRoot);
        }
        std::vector<int> named;
        std::copy_if(registered.begin(), registered.end(), std::back_inserter(named), [&](int i) {
            return remembered->contains(toAsciiUpper(catalogue.scenery(i).folderName));
        });
        // With 3, 5 and 8 registered and only 5 in the note, 5 is chosen and is no guess; with
        // none of them in the note, 3 is taken and marked as guessed.
        const int chosen = named.size() == 1 ? named.front() : registered.front();
        catalogue.scenery(chosen).registrationGuessed = named.size() != 1;
        for (const int i : registered) {
            if (i != chosen) {
                catalogue.scenery(i).ticked = false;
                catalogue.scenery(i).registered = false;
            }
        }
    }
}

int tickRememberedRegistrations(FileSystem& files, Catalogue& catalogue) {
    const std::set<std::string> remembered = rememberedRegistrations(files, catalogue.gameRoot);
    int ticked = 0;
    for (SceneryEntry& scenery : catalogue.sceneries) {
        // Sceneries ticked already are not counted, so 0 means that nothing changed, and
        // takeNoteOfAGameUpdate then leaves out its extra sentence.
        if (!scenery.ticked && remembered.contains(toAsciiUpper(scenery.folderName))) {
            scenery.ticked = true;
            scenery.registered = true;
            ++ticked;
        }
    }
    return ticked;
}

} // namespace zelk
