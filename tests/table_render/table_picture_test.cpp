#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "engine/base/object.h"
#include "engine/drive/frame_picture.h"
#include "engine/render/sprite.h"
#include "table/render/render_hand.h"
#include "table/render/render_river.h"
#include "table_fixture.h"

namespace {

using TablePicture = TableFixture;

// Draws a late table (four hands, one with a drawn tile, and four rivers) and writes it upright as a PNG to look at.
TEST_F(TablePicture, FourHandsAndRiversOnTheTurnedLayout) {
    engine::Ref<CRenderHand> hand = engine::make<CRenderHand>(layout.get());
    CRenderRiver river(layout.get());
    data().tilesInfo[0].vecHand = {1, 2, 3, 5, 5, 12, 13, 14, 22, 23, 31, 31, 36, 37};
    for (int seat = 1; seat < 4; ++seat)
        data().tilesInfo[static_cast<std::size_t>(seat)].vecHand.assign(13, 0);
    data().tilesInfo[2].vecHand.assign(13, 7);  // a hand shown face up
    const MjTiles rivers[] = {{9, 18, 27, 33, 35, 1, 4, 7, 11, 15},
                              {2, 6, 19, 24, 29, 34, 36, 37, 3, 8, 12, 16},
                              {5, 14, 23, 32, 31, 26, 17},
                              {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22}};
    for (int seat = 0; seat < 4; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        hand->Render(seat, data().tilesInfo[s].vecHand);
        river.Render(seat, rivers[s]);
    }
    run(0.3f);
    engine::Node::resetDrawOrder();
    drawFrame(0);

    // Tiles are really drawn: the own hand's body is light, where there is nothing the frame is black.
    const engine::Vec2 ownTile = onScreen(centreOf(3));
    const engine::Color4B lit = pixelAt(ownTile);
    EXPECT_GT(lit.r + lit.g + lit.b, 300);
    const engine::Color4B empty = pixelAt(onScreen({640, 700}));
    EXPECT_LT(empty.r + empty.g + empty.b, 30);

    const engine::FramePicture frame = engine::opaquePicture(720, 1280, surface().readPixels());
    const auto file = std::filesystem::temp_directory_path() / "table_render_table.png";
    std::string error;
    ASSERT_TRUE(engine::savePng(engine::turnUpright(frame), file.string(), error)) << error;
    std::cout << "table picture: " << file.string() << "\n";
}

}  // namespace
