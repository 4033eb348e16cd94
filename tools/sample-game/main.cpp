// Writes a sample game folder: sample-game [--large] DIR. A large one (2048 cars, 256
// sceneries of 20 tracks, 32 profiles) is for measuring the manager's start-up.
// sample-game --download FILE writes a zip of add-ons to try installing.
#include "sample-game/SampleDownload.h"
#include "sample-game/SampleGame.h"
#include "support/LargeGame.h"

#include <exception>
#include <iostream>
#include <string_view>

int main(int argc, char* argv[]) {
    const bool large = argc == 3 && std::string_view(argv[1]) == "--large";
    const bool download = argc == 3 && std::string_view(argv[1]) == "--download";
    if (argc != 2 && !large && !download) {
        std::cerr << "usage: sample-game [--large] DIR | sample-game --download FILE\n";
        return 2;
    }
    try {
        if (download) {
            zelk::sample::writeSampleDownload(argv[2]);
        } else if (large) {
            zelk::fixtures::writeLargeGame(argv[2]);
        } else {
            zelk::sample::writeSampleGame(argv[1]);
        }
    } catch (const std::exception& error) {
        std::cerr << "sample-game: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
