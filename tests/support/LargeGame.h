#pragma once

#include <string>

namespace zelk::fixtures {

struct LargeGameSize {
    int cars = 2048; // a quarter of them parked
    int sceneries = 256;
    int tracksEach = 20;
    int profiles = 32;
};

// A game folder as a long-time player's may be: many cars sharing their makes, sceneries with
// long release notes (every other one registered with the front end), profiles (every other
// one ticked in the settings file). For measuring, not for checking values.
void writeLargeGame(const std::string& gameRoot, const LargeGameSize& size = {});

} // namespace zelk::fixtures
