#pragma once

#include <cstdint>
#include <string>

namespace zelk {

// Where a car's folder lies: directly in QX-EditCars, or parked in its bak folder.
enum class CarPlace { Installed, Parked };

// The place as the game's own tools write it: "std" or "bak".
inline const char* placeText(CarPlace place) {
    return place == CarPlace::Installed ? "std" : "bak";
}

struct CarEntry {
    std::string folder{};
    CarPlace location = CarPlace::Installed;
    bool enabled = false; // ticked: to be (or stay) installed
    bool toTrash = false; // set aside: the next save moves its folder to the system's trash
    std::string className{};
    std::string carName{};
    std::string model{}; // carName without the words of className
    std::uint16_t raceClass = 0;
    std::string readError{}; // why its car file could not be read; empty when it was
};

} // namespace zelk
