#pragma once

namespace zelk::ui {

// What the About box says about who made the program and where to find it: kept here, apart
// from the form, so that a release changes them in one place.
struct AboutDetails {
    const char* credit;
    const char* webAddress;
};

inline constexpr AboutDetails kAboutDetails = {"Made by the ZELK Manager developers",
                                               "https://zelk-manager.example.org"};

} // namespace zelk::ui
