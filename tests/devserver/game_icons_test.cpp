/*
 * Draws the game icons and compares chosen pixels with the colours expected there, which catches a
 * wrong picture or ground without storing whole images. The comparisons go through a tolerance, so
 * small differences from edge smoothing or rounding don't fail. A second test checks that the
 * drawing scales with its side and that the encoded form is framed as a PNG.
 */
#include "game_icons.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using devserver::GameIcon;
using devserver::IconColour;

constexpr int kSide = 128;  // one pixel a unit of the icons' grid

// The limit is inclusive and holds for each channel alone, alpha too: a red of 184 accepts 172 to
// 196.
bool near(IconColour a, IconColour b) {
    constexpr int kTolerance = 12;
    return std::abs(a.red - b.red) <= kTolerance && std::abs(a.green - b.green) <= kTolerance &&
           std::abs(a.blue - b.blue) <= kTolerance && std::abs(a.alpha - b.alpha) <= kTolerance;
}

TEST(GameIcons, EachGameShowsItsOwnPictureOnItsOwnGround) {
    constexpr IconColour kRed{184, 38, 43};
    constexpr IconColour kIvory{251, 245, 228};
    constexpr IconColour kDots{31, 92, 158};
    constexpr IconColour kBoard{243, 226, 179};
    struct Probe {
        GameIcon icon;
        int x, y;
        IconColour expected;
        const char* what;
    };
    const Probe probes[] = {
        {GameIcon::Mahjong, 58, 57, kRed, "the tile's middle dot"},
        {GameIcon::Mahjong, 44, 33, kDots, "a corner dot"},
        {GameIcon::Mahjong, 58, 93, kIvory, "the tile's face below its dots"},
        {GameIcon::Mahjong, 110, 64, {31, 133, 99}, "the felt beside the tile"},
        {GameIcon::Landlord, 64, 61, kRed, "the heart on the front card"},
        {GameIcon::Landlord, 10, 64, kRed, "the red ground"},
        {GameIcon::Chess, 86, 86, kRed, "the piece's mark"},
        {GameIcon::Chess, 104, 86, kRed, "the piece's ring"},
        {GameIcon::Chess, 78, 38, kBoard, "the board between its lines"},
        {GameIcon::Chess, 48, 38, {122, 82, 20}, "a line of the board"},
    };
    for (const Probe& probe : probes) {
        const devserver::IconCanvas canvas = devserver::drawGameIcon(probe.icon, kSide);
        const IconColour seen = canvas.pixel(probe.x, probe.y);
        EXPECT_TRUE(near(seen, probe.expected))
            << probe.what << ": " << int(seen.red) << "," << int(seen.green) << "," << int(seen.blue);
    }
    // The rounded corners leave the square's corner clear.
    for (const GameIcon icon : {GameIcon::Mahjong, GameIcon::Landlord, GameIcon::Chess})
        EXPECT_EQ(devserver::drawGameIcon(icon, kSide).pixel(0, 0).alpha, 0);
}

TEST(GameIcons, AnySideDrawsTheSamePictureAndEncodesAsPng) {
    const devserver::IconCanvas small = devserver::drawGameIcon(GameIcon::Mahjong, kSide / 2);
    // At half the side, pixel (29, 28) stands for the grid around (58, 56), inside the middle dot
    // probed above.
    EXPECT_TRUE(near(small.pixel(29, 28), {184, 38, 43, 255}));
    const std::string png = devserver::gameIconPng(GameIcon::Chess, 64);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The closing chunk is empty: four bytes of length, four of type, four of checksum. Its type
    // therefore starts eight bytes from the end.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

}  // namespace
