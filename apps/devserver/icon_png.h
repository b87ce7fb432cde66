/// The game list's icons, drawn when asked for: a rounded tile in the game's colour with a light disc on it,
/// encoded as a PNG.
#pragma once

#include <cstdint>
#include <string>

namespace devserver {

struct IconColour {
    std::uint8_t red, green, blue;
};

/// A square PNG of the given side in pixels.
std::string drawIcon(IconColour colour, int side);

}  // namespace devserver
