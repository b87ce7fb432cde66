/*
 * Checks how the player's own tiles move: helpers that search and shorten the sorted hand list,
 * the sprite movements of CMahjAction, and the cached frame animations of CMahjAni. The hand list
 * and the sprites are separate here: tag i stands for entry i and tag 15 for the drawn tile. A
 * movement is started, run() advances the clock in steps of 0.05 s, and positions are compared
 * with slots 63 apart. The action is built on the fixture's layout, so it is created after that
 * layout and released before it.
 */
#include "table/render/mahj_action.h"

#include <gtest/gtest.h>

#include "engine/base/object.h"
#include "table_fixture.h"

namespace {

using engine::Vec2;

TEST(DelTile, RemovesOnlyTheFirstEqualEntry) {
    MjTiles tiles = {3, 5, 5, 7};
    EXPECT_TRUE(DelTile(tiles, 5));
    EXPECT_EQ(tiles, (MjTiles{3, 5, 7}));
    EXPECT_FALSE(DelTile(tiles, 9));
    EXPECT_EQ(tiles.size(), 3u);
}

TEST(TakeEnterHandPos, FirstGreaterEntryOrNone) {
    CMahjAction action;
    const MjTiles hand = {3, 5, 7};
    // Pairs of a drawn tile and the index it should enter at. 6 stops at the 7 in index 2, while 7
    // itself gets -1 because an equal entry is not a greater one. 0 also gets -1 although 3 is
    // greater, so it does not count as the smallest tile.
    const std::pair<int, int> cases[] = {{6, 2}, {1, 0}, {7, -1}, {9, -1}, {0, -1}, {38, -1}};
    for (auto [tile, index] : cases)
        EXPECT_EQ(action.GetTakeEnterHandPos(hand, tile), index) << tile;
    EXPECT_EQ(action.GetTakeEnterHandPos({3, 35}, 31), 1);  // bytes compare as signed, 35 is still above 31
}

class TileActions : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        action = engine::make<CMahjAction>(layout.get());
    }
    void TearDown() override {
        action = nullptr;
        TableFixture::TearDown();
    }
    /// Own hand tiles with tags 0 to count-1 scattered away from their slots, and the drawn tile apart.
    void placeHand(int count, bool withDrawn = true) {
        for (int tag = 0; tag < count; ++tag) {
            engine::Sprite* t = engine::Sprite::createWithFrameName("PutBack.png");
            // Height 500 and scale 1.3 match no slot, so a tile found in place at scale 1 was put
            // there by the action.
            t->setPosition(50.0f * static_cast<float>(tag), 500);
            t->setScale(1.3f);
            layout->addChild(t, 20, tag);
        }
        if (!withDrawn) return;
        engine::Sprite* drawn = engine::Sprite::createWithFrameName("PutBack.png");
        drawn->setPosition(1100, 50);
        layout->addChild(drawn, 20, 15);
    }
    Vec2 slot(int i) const { return first + Vec2{63.0f * static_cast<float>(i), 0}; }

    const Vec2 first{100, 60};
    engine::Ref<CMahjAction> action;
};

TEST_F(TileActions, DrawnTileCurvesIntoItsSortedSlotAndTheRestCloseUp) {
    placeHand(3);
    // 7 at index 2 is the first entry above 6, so the drawn tile takes slot 2 and tag 2 moves on
    // to slot 3.
    action->PlaySortHandCardsAct({3, 5, 7}, 6, first);
    run(0.25f);
    // A straight path from y 50 to y 60 could never pass 100.
    EXPECT_GT(tile(15)->position().y, 100);  // on its way along the curve
    run(0.3f);
    EXPECT_EQ(tile(0)->position(), slot(0));
    EXPECT_EQ(tile(1)->position(), slot(1));
    EXPECT_EQ(tile(15)->position(), slot(2));
    EXPECT_EQ(tile(2)->position(), slot(3));
    EXPECT_EQ(tile(0)->scale(), 1.0f);
}

TEST_F(TileActions, KongTakingTheDrawnTileClosesUpWithoutAGap) {
    placeHand(3);
    data().setKongTakeTile(true);
    action->PlaySortHandCardsAct({3, 5, 7}, 4, first);
    // The drawn sprite goes at once, before a frame runs, and the call also clears the flag.
    // Without the flag a 4 would enter at index 1 and push tags 1 and 2 along.
    EXPECT_EQ(tile(15), nullptr);
    EXPECT_FALSE(data().getKongTakeTile());
    run(0.55f);
    for (int tag = 0; tag < 3; ++tag)
        EXPECT_EQ(tile(tag)->position(), slot(tag));
}

TEST_F(TileActions, ALargerDrawnTileMovesStraightToTheEnd) {
    placeHand(3);
    action->PlaySortHandCardsAct({3, 5, 7}, 9, first);
    run(0.25f);
    EXPECT_NEAR(tile(15)->position().y, 55, 0.5f);  // halfway on the straight line from y 50 to 60
    run(0.3f);
    EXPECT_EQ(tile(15)->position(), slot(3));
}

TEST_F(TileActions, AfterADiscardOrAKongTheLeavingTilesAreTakenOut) {
    // A discarded 5 leaves 3, 7: the drawn 6 goes between them, so tag 2 ends in slot 2.
    placeHand(3);
    action->PlayAfterDisCardAct({3, 5, 7}, 6, 5, first);
    run(0.55f);
    EXPECT_EQ(tile(15)->position(), slot(1));

    // The dragons set leaves one 37: a drawn 36 enters before it.
    layout->removeAllChildren();
    placeHand(2);
    // Taking one each of 35, 36 and 37 leaves {37}, and 36 enters at index 0.
    action->PlayKong({35, 36, 37, 37}, 36, 42, first);
    run(0.55f);
    EXPECT_EQ(tile(15)->position(), slot(0));

    // A plain kong of 5 with one 5 more than held takes what there is.
    layout->removeAllChildren();
    placeHand(2);
    // Three 5s are held where a kong has four; removal stops when none is left, so {8} remains and
    // 6 enters at index 0.
    action->PlayKong({5, 5, 5, 8}, 6, 5, first);
    run(0.55f);
    EXPECT_EQ(tile(15)->position(), slot(0));
}

TEST_F(TileActions, MovementsOfTheirOwn) {
    action->PlayJumpAct(nullptr, 0.3f);  // nothing to move
    action->PlayMoveToAct(nullptr, {}, 0.3f);

    placeHand(1, false);
    engine::Sprite* t = tile(0);
    const Vec2 start = t->position();
    action->PlayJumpAct(t, 0.3f);
    run(0.15f);
    EXPECT_NEAR(t->position().y, start.y + 24, 0.5f);
    run(0.8f);
    EXPECT_EQ(t->position(), start);

    action->PlayFoldAct(t, {200, 200}, {300, 100}, 0.2f);
    // The scale is reset from placeHand's 1.3 as the fold starts, before the clock moves.
    EXPECT_EQ(t->scale(), 1.0f);
    run(0.25f);
    // The tile is still at the first point after 0.25 s, and by 0.55 s it has reached the second.
    EXPECT_EQ(t->position(), (Vec2{200, 200}));
    run(0.25f);
    EXPECT_EQ(t->position(), (Vec2{300, 100}));

    layout->removeAllChildren();
    // The gaps in the tags are deliberate: slots are given out in tag order, so tag 5 lands in
    // slot 2 and not slot 5.
    for (int tag : {0, 2, 5}) {
        engine::Sprite* s = engine::Sprite::createWithFrameName("PutBack.png");
        layout->addChild(s, 20, tag);
    }
    action->PlayHorMoveHandCardsAct(first);
    run(0.55f);
    EXPECT_EQ(tile(0)->position(), slot(0));
    EXPECT_EQ(tile(2)->position(), slot(1));
    EXPECT_EQ(tile(5)->position(), slot(2));
}

TEST_F(TileActions, AnimationFramesAreCachedAndPlayedAtAPoint) {
    // The fixture loads only the table sheet, so the sheet with these frames has to be added
    // before the cache is filled.
    engine::Director::instance().spriteFrames().addSheet("Game/Start/pong.plist");
    CMahjAni ani;
    ani.AddAnimationToCache("pong", 14);
    ani.AddAnimationToCache("nothing", 2);
    EXPECT_EQ(engine::Director::instance().animations().find("nothing"), nullptr);
    bool done = false;
    engine::Sprite* s = ani.PlaySpriteAnimation("pong", layout.get(), {640, 360}, [&](engine::Node*) { done = true; });
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->localZOrder(), 200);
    run(0.7f);
    EXPECT_FALSE(done);
    // After 0.7 s the last of the 14 frames, counted from 0, is showing, yet the callback has not
    // come.
    EXPECT_EQ(s->inspectPicture(), "pong_13.png");
    run(0.6f);
    EXPECT_TRUE(done);
}

}  // namespace
