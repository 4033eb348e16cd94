#pragma once

#include "catalogue/Catalogue.h"
#include "support/TempDir.h"

#include <memory>

namespace zelk::bench {

// A game folder made once for a whole benchmark run, with the catalogue a start would give.
struct BenchGame {
    fixtures::TempDir dir;
    Catalogue catalogue;
};

// The game that fill makes, made on the first call.
template <typename Fill> BenchGame& benchGame(Fill fill) {
    static const auto game = [&] {
        auto built = std::make_unique<BenchGame>();
        built->catalogue.gameRoot = built->dir.path();
        fill(built->catalogue);
        return built;
    }();
    return *game;
}

} // namespace zelk::bench
