#pragma once

#include "support/LargeGame.h"
#include "support/TempDir.h"

#include <map>
#include <memory>

namespace zelk::bench {

// A large game of that many cars (the other parts as fixtures::LargeGameSize has them), made
// once for the whole run.
inline const fixtures::TempDir& largeGameOf(int cars) {
    static std::map<int, std::unique_ptr<fixtures::TempDir>> games;
    std::unique_ptr<fixtures::TempDir>& game = games[cars];
    if (!game) {
        game = std::make_unique<fixtures::TempDir>();
        fixtures::LargeGameSize size;
        size.cars = cars;
        fixtures::writeLargeGame(game->path(), size);
    }
    return *game;
}

} // namespace zelk::bench
