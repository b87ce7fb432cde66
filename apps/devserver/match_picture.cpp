#include "match_picture.h"

#include "icon_png.h"

namespace devserver {

namespace {
constexpr IconColour kMatchGold{0xe9, 0xc4, 0x6a};
constexpr int kSide = 1200;  // pixels: taller than the panel shows, so that it scrolls
}  // namespace

std::string drawMatchPicture() {
    return drawIcon(kMatchGold, kSide);
}

}  // namespace devserver
