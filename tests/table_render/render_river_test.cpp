/*
 * Checks CRenderRiver in its three uses: laying out a whole river, sending a new discard to its
 * place, and folding a claimed tile towards a meld. Laid tiles are found by tags from 50 + seat *
 * 100, moving ones by tags from 400 up, so the two do not collide. Flights are followed by running
 * the clock part of the way and comparing with SpritePosition.
 */
#include "table/render/render_river.h"

#include <gtest/gtest.h>

#include "engine/base/object.h"
#include "table/model/sprite_position.h"
#include "table_fixture.h"

namespace {

using engine::Vec2;

class RiverRender : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        river = std::make_unique<CRenderRiver>(layout.get());
    }
    void TearDown() override {
        river.reset();
        TableFixture::TearDown();
    }
    SpritePosition geometry;
    std::unique_ptr<CRenderRiver> river;
};

TEST_F(RiverRender, RiversFollowTheGridWithTheirTagsOrdersAndTurnedFaces) {
    const MjTiles tiles = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12};  // into the second row
    struct Case {
        int seat;
        const char* body;
        float rotation;
        // Change in draw order from one discard to the next: the eleventh tile has 110 at seat 0
        // and 90 at seat 1.
        int zStep;
    };
    for (const Case& c : {Case{0, "River_02.png", 0, 1}, Case{1, "River_13.png", -90, -1},
                          Case{2, "River_02.png", 180, -1}, Case{3, "River_13.png", 90, 1}}) {
        river->Render(c.seat, tiles);
        for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
            engine::Sprite* t = tile(50 + c.seat * 100 + i);
            ASSERT_NE(t, nullptr) << c.seat << " " << i;
            EXPECT_EQ(t->position(), geometry.getCardInRiver(c.seat, i));
            EXPECT_EQ(t->localZOrder(), 100 + c.zStep * i);
            EXPECT_EQ(t->inspectPicture(), c.body);
            ASSERT_NE(face(t), nullptr);
            EXPECT_EQ(face(t)->inspectPicture(), std::to_string(tiles[static_cast<std::size_t>(i)]) + "_small.png");
            EXPECT_EQ(face(t)->rotation(), c.rotation);
            EXPECT_EQ(face(t)->position(), geometry.getTileInCardPosition(c.seat));
        }
    }
    // The layout is not cleared between seats, so 44 children show that no seat replaced the tiles
    // of another.
    EXPECT_EQ(layout->childCount(), 4 * tiles.size());
    EXPECT_EQ(river->GetTag(4, 0), -1);
    EXPECT_EQ(river->GetzOrder(4, 0), 10);
    EXPECT_EQ(river->RenderOne(1, 0)->inspectPicture(), "Flat_13.png");
    EXPECT_EQ(river->RenderOne(1, -1), nullptr);
}

TEST_F(RiverRender, ADiscardFliesToTheNextFreePlaceOfItsRiver) {
    // Only the game data holds these five tiles. Their number makes index 5 the next free place,
    // though no river is drawn.
    data().tilesInfo[1].vecRiver = {1, 2, 3, 4, 5};
    const Vec2 start{900, 400};
    river->RenderDisCard(1, 7, layout.get(), start);
    engine::Sprite* flying = tile(400);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->position(), start);
    // 60 is under the 95 that a sixth tile laid in this river would have.
    EXPECT_EQ(flying->localZOrder(), 100 - 40);
    // The target is stored when the flight starts, not when it lands.
    EXPECT_EQ(data().gettoRiverPos(), geometry.getCardInRiver(1, 5));
    run(0.3f);
    EXPECT_EQ(flying->position(), geometry.getCardInRiver(1, 5));
}

TEST_F(RiverRender, TheOwnDiscardCurvesUpwardsAndAnOnlookersGoesStraight) {
    const Vec2 start{640, 100};
    const Vec2 target = geometry.getCardInRiver(0, 0);
    river->RenderDisCard(0, 7, layout.get(), start);
    run(0.15f);
    // Halfway along the cubic curve whose second control point is at height 200, midway across.
    const Vec2 mid = tile(400)->position();
    const Vec2 bend{(start.x + target.x) / 2, 200};
    // A cubic curve at its middle weighs its four points 1/8, 3/8, 3/8 and 1/8. The first control
    // point equals the start, so the start counts 1/8 + 3/8 = 0.5, the bend 0.375 and the target
    // 0.125.
    const Vec2 expected = start * 0.5f + bend * 0.375f + target * 0.125f;
    EXPECT_NEAR(mid.x, expected.x, 0.5f);
    EXPECT_NEAR(mid.y, expected.y, 0.5f);
    run(0.2f);
    EXPECT_EQ(tile(400)->position(), target);

    // The landed tile keeps tag 400 and would otherwise be found in place of the second one.
    layout->removeChildByTag(400);
    CGameApp::Inst()->setbVisitor(true);
    river->RenderDisCard(0, 7, layout.get(), start);
    run(0.15f);
    const Vec2 half = tile(400)->position();
    EXPECT_NEAR(half.y, (start.y + target.y) / 2, 12);
}

TEST_F(RiverRender, AClaimedTileFoldsThroughItsFlyPoint) {
    const Vec2 target{300, 100};
    river->RenderCPKTile(layout.get(), 9, {600, 400}, target, 2);
    engine::Sprite* t = tile(403);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->localZOrder(), 111);
    EXPECT_EQ(t->inspectPicture(), "River_02.png");
    run(0.35f);
    // The last argument, 2, is the seat whose fly point the tile passes on its way.
    EXPECT_EQ(t->position(), geometry.getCardFlyPosition(2));
    run(0.35f);
    EXPECT_EQ(t->position(), target);
}

}  // namespace
