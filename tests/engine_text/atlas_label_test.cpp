/*
 * Draws labels whose characters are cells of one picture and checks pixels, measured size and the
 * case without a picture. The picture is built in memory and stored under a key in the director's
 * textures before a label is created with that key. Pixels are then read back from the fixture's
 * offscreen frame.
 */
#include "engine/render/texture.h"
#include "engine/text/label.h"
#include "text_fixture.h"

namespace engine::text_testing {
namespace {

constexpr int kCell = 4;  // points; pictures hold two pixels a point
constexpr Color4B kCellColours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};

/// Three cells side by side, red, green and blue, standing for the characters '/', '0' and '1'.
void addCellPicture(std::string_view key) {
    const int cellPixels = kCell * 2;
    const int width = cellPixels * 3;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < cellPixels; ++y) {
        for (int x = 0; x < width; ++x) {
            // The picture is 24 by 8 pixels, so x / 8 gives cell 0, 1 or 2.
            const Color4B c = kCellColours[x / cellPixels];
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    Director::instance().textures().add(key, *Image::fromPixels(width, cellPixels, std::move(rgba)));
}

using AtlasLabelTest = TextTest;

TEST_F(AtlasLabelTest, ShowsTheCellOfEachCharacterAndSkipsTheOthers) {
    addCellPicture("cells.png");
    AtlasLabel* label = AtlasLabel::create("0/x1", "cells.png", kCell, kCell, '/');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->contentSize(), Size(3 * kCell, kCell));
    EXPECT_EQ(label->inspectText(), "0/x1");
    EXPECT_EQ(label->inspectPicture(), "cells.png");
    label->setAnchorPoint({0, 0});
    label->setScale(4);  // each cell 16 points wide on screen
    draw({label});
    const Frame f = frame();
    // A cell of 4 points, scaled by 4, at 2 pixels a point is 32 pixels. The samples fall at x 16,
    // 48 and 80, in cell middles where neighbouring colours cannot blend.
    const int pixelsPerCell = kCell * 4 * static_cast<int>(kScale);
    // Cells count from '/', so '0' is cell 1, '/' cell 0 and '1' cell 2. The 'x' has no cell and
    // leaves no gap.
    const Color4B expected[] = {kCellColours[1], kCellColours[0], kCellColours[2]};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.at(i * pixelsPerCell + pixelsPerCell / 2, pixelsPerCell / 2), expected[i]) << i;
    }
    EXPECT_EQ(f.ink({0, 0, 3.0f * kCell * 4, kCell * 4.0f}, true), 0);

    label->setString("11");
    EXPECT_EQ(label->contentSize(), Size(2 * kCell, kCell));
    label->setString("x");
    // Without a single drawable character the height goes to zero too.
    EXPECT_EQ(label->contentSize(), Size());
}

TEST_F(AtlasLabelTest, AMissingPictureShowsNothing) {
    LogCapture log;
    AtlasLabel* label = AtlasLabel::create("123", "no/such.png", kCell, kCell, '0');
    ASSERT_NE(label, nullptr);
    draw({label});
    EXPECT_EQ(label->contentSize(), Size());
    EXPECT_GE(log.count("no/such.png"), 1u);
    EXPECT_EQ(frame().ink({0, 0, kWidth, kHeight}), 0);
}

}  // namespace
}  // namespace engine::text_testing
