#pragma once

#include <cstdint>
#include <string>

namespace zelk {

inline constexpr const char* kLocationInstalled = "std";
inline constexpr const char* kLocationParked = "bak";

struct CarEntry {
    std::string folder{};
    std::string location{}; // "std": directly in QX-EditCars; "bak": parked in QX-EditCars/bak
    bool enabled = false;   // ticked: to be (or stay) installed
    std::string className{};
    std::string carName{};
    std::string model{}; // carName without the words of className
    std::uint16_t raceClass = 0;
};

} // namespace zelk
