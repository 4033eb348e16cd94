// Writes a sample game folder: sample-game DIR
#include "sample-game/SampleGame.h"

#include <exception>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: sample-game DIR\n";
        return 2;
    }
    try {
        zelk::sample::writeSampleGame(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "sample-game: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
