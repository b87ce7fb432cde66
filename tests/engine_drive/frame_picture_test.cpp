/*
 * Small pictures with known pixel values check the quarter turn, the size check and the PNG
 * writer. Refusals are seen in two ways: opaquePicture gives a picture of width 0, and savePng
 * returns false and fills in an error.
 */
#include "engine/drive/frame_picture.h"

#include <filesystem>

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Each pixel's red channel names it: 10 * row + column.
FramePicture numbered(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {std::uint8_t(10 * y + x), 0, 0, 0});
    }
    // The alpha bytes go in as 0, so an alpha of 255 later shows that opaquePicture set it.
    return opaquePicture(width, height, std::move(rgba));
}

TEST(FramePicture, TurnsTheRightEdgeToTheTop) {
    // 3 wide, 2 high:    0  1  2        upright, 2 wide and 3 high:   2 12
    //                   10 11 12                                      1 11
    //                                                                 0 10
    const FramePicture upright = turnUpright(numbered(3, 2));
    ASSERT_EQ(upright.width, 2);
    ASSERT_EQ(upright.height, 3);
    const std::uint8_t expected[] = {2, 12, 1, 11, 0, 10};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(upright.rgba[i * 4], expected[i]) << i;
    EXPECT_EQ(upright.rgba[3], 255);  // made opaque
}

TEST(FramePicture, RejectsPixelsOfTheWrongSize) {
    // 2 x 2 pixels need 16 bytes at four a pixel, and 12 are given.
    EXPECT_EQ(opaquePicture(2, 2, std::vector<std::uint8_t>(12)).width, 0);
}

TEST(FramePicture, SavesAPngThatLoadsBackAndReportsAnUnwritablePath) {
    const auto file = std::filesystem::temp_directory_path() / "frame_picture_test.png";
    std::string error;
    ASSERT_TRUE(savePng(numbered(3, 2), file.string(), error)) << error;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 3);
    EXPECT_EQ(loaded->h, 2);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);

    EXPECT_FALSE(savePng(numbered(3, 2), "/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
    // The path was writable a moment ago, so this failure comes from the empty picture.
    EXPECT_FALSE(savePng({}, file.string(), error));
}

}  // namespace
}  // namespace engine
