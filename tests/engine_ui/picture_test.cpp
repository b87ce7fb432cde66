/*
 * Draws pictures, a progress bar and a clipping panel, then reads single pixels back to see what
 * covers which point. A black panel lies behind everything, so black means that nothing was drawn
 * there. Changes are followed by step() before pixels are read, because the reading shows the last
 * drawn frame. Coordinates are in points with y upwards, while the rows of the test image run from
 * the top down.
 */
#include "engine/ui/picture.h"

#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using ui_testing::UiTest;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// Lets each channel differ by up to 8, so small rounding in drawing does not matter. Alpha is not
// compared.
bool close(Color4B a, Color4B b) {
    const auto off = [](int x, int y) { return std::abs(x - y) > 8; };
    return !off(a.r, b.r) && !off(a.g, b.g) && !off(a.b, b.b);
}

class PictureTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Backdrop so that what is not drawn over reads black.
        Panel* back = Panel::create();
        back->setContentSize({320, 480});
        back->setBackgroundColor(kBlack);
        scene()->addChild(back, -10);
    }

    /// 32 x 32 pixels (16 x 16 points): a 12-pixel frame, red along the top rows and blue elsewhere, round a
    /// green middle.
    void writeFramed(std::string_view name) {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Pixels 12 to 19 both ways: 32 less a frame of 12 on either side leaves a square
                // of 8. It is tested before the rows, so red fills the whole top band, corners
                // included.
                const bool middle = x >= 12 && x < 20 && y >= 12 && y < 20;
                const Color4B c = middle ? kGreen : y < 12 ? kRed : kBlue;
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        writePng(name, 32, 32, rgba);
    }
};

TEST_F(PictureTest, ANineSliceKeepsItsEdgesAndStretchesItsMiddle) {
    writeFramed("framed.png");
    Picture* picture = Picture::create();
    ASSERT_TRUE(picture->load("framed.png", PictureSource::File));
    EXPECT_EQ(picture->naturalSize(), Size(16, 16));
    // The insets are in points: 6 points are the 12 pixels of the frame, so only green is
    // stretched. At 80 by 40 the middle covers 26..94 by 26..54.
    picture->setNineSlice(true, {6, 6, 6, 6});
    picture->setContentSize({80, 40});
    picture->setPosition(20, 20);  // covers 20..100 by 20..60
    scene()->addChild(picture);
    step();

    EXPECT_TRUE(close(pixelAt({60, 40}), kGreen));  // the middle, stretched
    EXPECT_TRUE(close(pixelAt({60, 57}), kRed));    // the top edge stays 6 points, and stays on top
    // Tells slicing from plain scaling. Scaled as a whole, the red band would be 12/32 of 40 = 15
    // points high and reach down to 45, so this point would be red.
    EXPECT_TRUE(close(pixelAt({60, 51}), kGreen));
    EXPECT_TRUE(close(pixelAt({60, 23}), kBlue));  // the bottom edge
    EXPECT_TRUE(close(pixelAt({23, 40}), kBlue));  // the left edge
    EXPECT_TRUE(close(pixelAt({36, 40}), kGreen));
    EXPECT_TRUE(close(pixelAt({97, 40}), kBlue));    // the right edge
    EXPECT_TRUE(close(pixelAt({102, 40}), kBlack));  // nothing beyond
}

TEST_F(PictureTest, AProgressBarShowsItsPercentFromEitherSide) {
    writeFramed("framed.png");
    ProgressBar* bar = ProgressBar::create("framed.png");
    bar->setContentSize({100, 20});
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 100);
    // 30 percent of 100 points fills x 100 to 130, so 110 is drawn and 135 is not. From the right
    // it fills 170 to 200.
    bar->setPercent(30);
    scene()->addChild(bar);
    step();
    EXPECT_FALSE(close(pixelAt({110, 110}), kBlack));
    EXPECT_TRUE(close(pixelAt({135, 110}), kBlack));
    EXPECT_TRUE(close(pixelAt({195, 110}), kBlack));

    bar->setDirection(ProgressBar::Direction::FromRight);
    step();
    EXPECT_TRUE(close(pixelAt({110, 110}), kBlack));
    EXPECT_FALSE(close(pixelAt({195, 110}), kBlack));
}

TEST_F(PictureTest, AClippingPanelCutsItsChildrenAtItsEdges) {
    Panel* clip = Panel::create();
    clip->setContentSize({50, 50});
    clip->setPosition(100, 100);
    clip->setClipping(true);
    Panel* inside = Panel::create();
    inside->setContentSize({100, 100});
    // The child reaches from 75 to 175 both ways, and the panel only from 100 to 150. The points
    // at 90 and 155 lie on the child but outside the panel, so only clipping keeps them black.
    inside->setPosition(-25, -25);
    inside->setBackgroundColor(kGreen);
    clip->addChild(inside);
    scene()->addChild(clip);
    step();
    EXPECT_TRUE(close(pixelAt({125, 125}), kGreen));
    EXPECT_TRUE(close(pixelAt({90, 125}), kBlack));
    EXPECT_TRUE(close(pixelAt({125, 155}), kBlack));
}

TEST_F(PictureTest, AMissingPictureLogsItsNameAndShowsNothing) {
    Picture* picture = Picture::create();
    EXPECT_FALSE(picture->load("nowhere.png", PictureSource::File));
    EXPECT_FALSE(picture->load("no_frame.png", PictureSource::Frame));
    EXPECT_TRUE(picture->empty());
    // A missing file may be logged more than once, a missing frame exactly once.
    EXPECT_GE(logged("nowhere.png"), 1u);
    EXPECT_EQ(logged("no_frame.png"), 1u);
}

}  // namespace
}  // namespace engine
