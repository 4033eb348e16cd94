// Writes a sample game folder: sample-game [--large] DIR. A large one (2048 cars, 256
// sceneries of 20 tracks, 32 profiles) is for measuring the manager's start-up.
#include "sample-game/SampleGame.h"
#include "support/LargeGame.h"

#include <exception>
#include <iostream>
#include <string_view>

int main(int argc, char* argv[]) {
    const bool large = argc == 3 && std::string_view(argv[1]) == "--large";
    if (argc != 2 && !large) {
        std::cerr << "usage: sample-game [--large] DIR\n";
        return 2;
    }
    try {
        if (large) {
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
