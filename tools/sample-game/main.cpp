// Writes a sample game folder: sample-game [--large] DIR. A large one (2048 cars, 256
// sceneries of 20 tracks, 32 profiles) is for measuring the manager's start-up.
// sample-game --download FILE writes a zip of add-ons to try installing (where the build reads
// archives).
#include "sample-game/SampleGame.h"
#include "support/LargeGame.h"
#ifdef ZELK_SAMPLE_DOWNLOAD
#include "sample-game/SampleDownload.h"
#endif

#include <exception>
#include <iostream>
#include <string_view>

int main(int argc, char* argv[]) {
    const bool large = argc == 3 && std::string_view(argv[1]) == "--large";
#ifdef ZELK_SAMPLE_DOWNLOAD
    const bool download = argc == 3 && std::string_view(argv[1]) == "--download";
    const char* const usage = "usage: sample-game [--large] DIR | sample-game --download FILE\n";
#else
    const bool download = false;
    const char* const usage = "usage: sample-game [--large] DIR\n";
#endif
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    // A folder name that begins with "-" is an option mistyped, not a game folder to make.
    if ((argc != 2 && !large && !download) || (argc == 2 && argv[1][0] == '-')) {
        std::cerr << usage;
        return 2;
    }
    try {
        if (large) {
            zelk::fixtures::writeLargeGame(argv[2]);
        } else if (!download) {
            zelk::sample::writeSampleGame(argv[1]);
        }
#ifdef ZELK_SAMPLE_DOWNLOAD
        else {
            zelk::sample::writeSampleDownload(argv[2]);
        }
#endif
    } catch (const std::exception& error) {
        std::cerr << "sample-game: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
