// The settings reader never fails on the file's contents, and every option it sets stays in
// the range the window can show.
#include "FuzzSupport.h"
#include "settings/SettingsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelk;
    const std::string path = fuzz::writeInput("rumm.ini", data, size);
    FileSystem files;
    Catalogue catalogue;
    CatalogueSettingsTarget target(catalogue);
    readSettingsFile(files, path, catalogue, target);
    const Options& options = catalogue.options;
    fuzz::require(options.windowWidth >= kMinimumWindowWidth && options.windowWidth <= 9999,
                  "the width stays in range");
    fuzz::require(options.windowHeight >= kMinimumWindowHeight && options.windowHeight <= 9999,
                  "the height stays in range");
    fuzz::require(options.displayFormat >= 0 && options.displayFormat <= 5,
                  "the car display format is one of six");
    fuzz::require(options.displayFormat2 >= 0 && options.displayFormat2 <= 1,
                  "the scenery display format is one of two");
    return 0;
}
