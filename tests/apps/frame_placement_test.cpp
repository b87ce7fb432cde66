#include "common/frame_placement.h"

#include <cmath>

#include <gtest/gtest.h>

namespace app {
namespace {

using engine::Size;
using engine::Vec2;

TEST(FramePlacement, TheFrameKeepsThePhonesAspectInsideTheDrawable) {
    const struct {
        Size drawable;
        bool turned;
        Size expected;
    } cases[] = {
        {{720, 1280}, false, {720, 1280}},    // the phone's own size
        {{500, 500}, false, {281, 500}},      // a square window: height decides
        {{1280, 720}, false, {405, 720}},     // a wide window holds the upright frame small
        {{1280, 720}, true, {720, 1280}},     // turned, the frame's height spans the window's width
        {{1000, 700}, true, {563, 1000}},     // turned in a window taller than the frame on its side
        {{500, 500}, true, {281, 500}},       // a square window: the same frame either way
        {{1440, 2560}, false, {1440, 2560}},  // larger than the phone
        {{0, 0}, false, {1, 1}},              // a window being made has no drawable yet
        {{0, 0}, true, {1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitFrame(c.drawable, {720, 1280}, c.turned), c.expected)
            << c.drawable.width << "x" << c.drawable.height << (c.turned ? " turned" : "");
}

TEST(FramePlacement, AFrameFittedToTheWindowIsShownOnWholePixelsAtItsOwnSize) {
    // Drawn at the size it is shown at, a frame maps pixel for pixel only if its corner lies on a pixel.
    const struct {
        Size drawable;
        bool turned;
    } cases[] = {{{1280, 720}, false}, {{1280, 721}, true}, {{1001, 700}, true}, {{517, 919}, false}};
    for (const auto& c : cases) {
        const FramePlacement at(c.drawable, fitFrame(c.drawable, {720, 1280}, c.turned), c.turned);
        EXPECT_FLOAT_EQ(at.scale(), 1.0f) << c.drawable.width << "x" << c.drawable.height;
        EXPECT_EQ(at.picture().minX(), std::floor(at.picture().minX())) << c.drawable.width;
        EXPECT_EQ(at.picture().minY(), std::floor(at.picture().minY())) << c.drawable.width;
    }
}

TEST(FramePlacement, AnUprightPictureIsLetterboxedAndMapsStraightBack) {
    const FramePlacement at({500, 500}, {250, 500}, false);
    EXPECT_EQ(at.picture(), engine::Rect(125, 0, 250, 500));
    Vec2 frame;
    ASSERT_TRUE(at.toFrame({125, 0}, frame));
    EXPECT_EQ(frame, Vec2(0, 0));
    ASSERT_TRUE(at.toFrame({375, 500}, frame));
    EXPECT_EQ(frame, Vec2(250, 500));
    EXPECT_FALSE(at.toFrame({100, 250}, frame));  // in the black bar
    EXPECT_EQ(at.deltaToFrame({10, -20}), Vec2(10, -20));
}

TEST(FramePlacement, ATurnedPictureShowsTheFramesRightEdgeOnTop) {
    // A 360 x 640 frame turned is 640 x 360 on screen, drawn at half size in a 320 x 180 drawable.
    const FramePlacement at({320, 180}, {360, 640}, true);
    EXPECT_EQ(at.picture(), engine::Rect(0, 0, 320, 180));
    EXPECT_FLOAT_EQ(at.scale(), 0.5f);
    const struct {
        Vec2 screen;
        Vec2 frame;
    } corners[] = {
        {{0, 0}, {360, 0}},       // top-left on screen: the frame's top-right corner
        {{320, 0}, {360, 640}},   // top-right: bottom-right
        {{0, 180}, {0, 0}},       // bottom-left: top-left
        {{320, 180}, {0, 640}},   // bottom-right: bottom-left
        {{160, 90}, {180, 320}},  // the centre stays the centre
    };
    for (const auto& c : corners) {
        Vec2 frame;
        ASSERT_TRUE(at.toFrame(c.screen, frame)) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(frame.x, c.frame.x, 1e-3) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(frame.y, c.frame.y, 1e-3) << c.screen.x << "," << c.screen.y;
    }
    // Rightwards on screen runs down the frame; downwards on screen runs to the frame's left.
    EXPECT_EQ(at.deltaToFrame({10, 0}), Vec2(0, 20));
    EXPECT_EQ(at.deltaToFrame({0, 10}), Vec2(-20, 0));
}

}  // namespace
}  // namespace app
