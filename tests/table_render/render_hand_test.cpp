/*
 * Checks how CRenderHand turns a list of tile values into sprites on the table layout. The seat
 * decides the tags (seat * 100 + index), the step between tiles, the draw order and the pictures,
 * and a list of 3n+2 tiles ends with the drawn tile, which stands apart from the rest. Expected
 * places come from SpritePosition and the kHandTileStep table. Game data and the onlooker flag are
 * set before a render call, because they change what it produces.
 */
#include "table/render/render_hand.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/base/object.h"
#include "table/model/sprite_position.h"
#include "table/model/table_layout.h"
#include "table_fixture.h"

namespace {

using engine::Vec2;

class HandRender : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        hand = engine::make<CRenderHand>(layout.get());
    }
    void TearDown() override {
        hand = nullptr;
        TableFixture::TearDown();
    }
    // The ASSERT leaves only this helper when the tile is missing; the calling test goes on, but
    // the null sprite is not touched.
    void expectAt(int tag, Vec2 where) {
        engine::Sprite* t = tile(tag);
        ASSERT_NE(t, nullptr) << "tag " << tag;
        EXPECT_NEAR(t->position().x, where.x, 0.01f) << "tag " << tag;
        EXPECT_NEAR(t->position().y, where.y, 0.01f) << "tag " << tag;
    }

    SpritePosition geometry;
    engine::Ref<CRenderHand> hand;
};

struct SeatCase {
    int seat;
    int value;  // of every tile; 0 for backs
    const char* body;
    const char* faceFrame;  // empty for backs
    float faceRotation;
};

// Seat 2 appears twice, once with backs and once face up, since the value changes the body picture
// too. The own hand uses the large face frames and the other seats the small ones, turned towards
// their side.
const SeatCase kSeatCases[] = {
    {0, 5, "Hand_0.png", "5.png", 0},
    {1, 12, "River_13.png", "12_small.png", -90},
    {2, 0, "Hand_2.png", "", 0},
    {2, 31, "River_02.png", "31_small.png", 180},
    {3, 37, "River_13.png", "37_small.png", 90},
};

TEST_F(HandRender, EachSeatLaysItsTilesAlongItsStepWithItsTagsFramesAndFaces) {
    for (const SeatCase& c : kSeatCases) {
        SCOPED_TRACE("seat " + std::to_string(c.seat) + " tile " + std::to_string(c.value));
        // Rows share a layout and seat 2 reuses its tags, so the earlier tiles must go before 13
        // children can be counted.
        layout->removeAllChildren();
        data().tilesInfo[static_cast<std::size_t>(c.seat)].vecHand.assign(13, static_cast<std::int8_t>(c.value));
        hand->Render(c.seat, MjTiles(13, static_cast<std::int8_t>(c.value)));
        const Vec2 first = geometry.getHandFirstCardPosition(c.seat, 0);
        const Vec2 step = table_layout::kHandTileStep[static_cast<std::size_t>(c.seat)];
        ASSERT_EQ(layout->childCount(), 13u);
        for (int i = 0; i < 13; ++i) {
            const int tag = c.seat * 100 + i;
            expectAt(tag, first + step * static_cast<float>(i));
            engine::Sprite* t = tile(tag);
            EXPECT_EQ(t->inspectPicture(), c.body);
            // Seat 1 counts down from 20 to 8 and seat 3 up from 10 to 22, while seats 0 and 2
            // stay at 20. The order matters where tiles of a side column overlap.
            const int z = c.seat == 1 ? 20 - i : c.seat == 3 ? 10 + i : 20;
            EXPECT_EQ(t->localZOrder(), z);
            // A back is a body without a child sprite, so face() would return null here.
            if (*c.faceFrame == 0) {
                EXPECT_EQ(t->childCount(), 0u);
                continue;
            }
            engine::Sprite* f = face(t);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->inspectPicture(), c.faceFrame);
            EXPECT_EQ(f->rotation(), c.faceRotation);
            const Vec2 facePos =
                c.seat == 0 ? geometry.getTileInHandCardPosition() : geometry.getTileInCardPosition(c.seat);
            EXPECT_EQ(f->position(), facePos);
        }
    }
}

TEST_F(HandRender, OwnFourteenthTileIsTheDrawnTileSlidingAside) {
    // 14 is 3 * 4 + 2, so the last entry, 35, is taken as the drawn tile and stored in the game
    // data. In the player's own hand it keeps its index as tag, 13, and not 15.
    MjTiles tiles = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 35};
    data().tilesInfo[0].vecHand = tiles;
    hand->Render(0, tiles);
    const Vec2 first = geometry.getHandFirstCardPosition(0, 0);
    EXPECT_EQ(layout->childCount(), 14u);
    EXPECT_EQ(data().gettakeTile(), 35);
    expectAt(12, first + Vec2{63 * 12, 0});
    // Before the clock runs the drawn tile sits flush in slot 13; the gap of 20 appears only
    // through the slide.
    expectAt(13, first + Vec2{63 * 13, 0});
    EXPECT_EQ(tile(15), nullptr);
    run(0.2f);
    expectAt(13, first + Vec2{63 * 13 + 20, 0});
    EXPECT_EQ(face(tile(13))->inspectPicture(), "35.png");
}

TEST_F(HandRender, OnlookerDrawnTileIsTagFifteenAndReadyHandDims) {
    // The flag lives in the application object, which outlasts the test; the fixture's SetUp sets
    // it back to false.
    CGameApp::Inst()->setbVisitor(true);
    data().setbReadyHand(true);
    MjTiles tiles = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 35};
    hand->Render(0, tiles);
    ASSERT_NE(tile(15), nullptr);
    EXPECT_EQ(tile(13), nullptr);
    EXPECT_EQ(tile(15)->opacity(), 100);
    EXPECT_EQ(tile(0)->opacity(), 100);
}

TEST_F(HandRender, MeldGroupsMoveTheHandOnAndOtherSeatsDrawnTileSitsApart) {
    // Each -1 closes a group, so there are two melds and the hand starts at the place for group
    // count 2. Seven tiles are 3 * 2 + 1, so none of them is a drawn tile.
    data().tilesInfo[0].vecMelds = {1, 2, 3, -1, 31, 31, 31, -1};
    data().tilesInfo[0].vecHand = {5, 6, 7, 8, 9, 9, 9};
    hand->Render(0, data().tilesInfo[0].vecHand);
    expectAt(0, geometry.getHandFirstCardPosition(0, 2));

    // A 3n+2 list of another seat: its last entry is the drawn tile, one gap beyond the hand.
    data().tilesInfo[1].vecHand.assign(14, 0);
    hand->Render(1, data().tilesInfo[1].vecHand);
    const Vec2 first = geometry.getHandFirstCardPosition(1, 0);
    expectAt(112, first + Vec2{0, 24 * 12});
    // Tag 115 is 100 for the seat plus 15. The tile sits 13 steps of 24 and a gap of 15 from the
    // first, and its order 5 is below the 8 of the hand's last tile.
    expectAt(115, first + Vec2{0, 24 * 13} + Vec2{0, 15});
    EXPECT_EQ(tile(115)->localZOrder(), 5);
    EXPECT_EQ(tile(113), nullptr);
}

TEST_F(HandRender, RenderDrawReplacesTheOldDrawnTileAndJumpsTheOwn) {
    data().tilesInfo[0].vecHand = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};
    hand->Render(0, data().tilesInfo[0].vecHand);
    const Vec2 first = geometry.getHandFirstCardPosition(0, 0);
    hand->RenderDraw(0, 21, layout.get(), first);
    hand->RenderDraw(0, 22, layout.get(), first);
    int drawn = 0;
    // childByTag gives a single node, so a leftover drawn tile under the same tag would show only
    // by counting the children.
    for (engine::Node* child : layout->children())
        drawn += child->tag() == 15 ? 1 : 0;
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(face(tile(15))->inspectPicture(), "22.png");
    const Vec2 rest = first + Vec2{63 * 13 + 20, 0};
    run(0.45f);  // halfway through the second jump
    EXPECT_GT(tile(15)->position().y, rest.y + 1);
    run(0.5f);
    expectAt(15, rest);

    // Another seat's drawn tile has its seat's tag and does not jump.
    data().tilesInfo[2].vecHand.assign(13, 0);
    const Vec2 first2 = geometry.getHandFirstCardPosition(2, 0);
    hand->RenderDraw(2, 0, layout.get(), first2);
    // Seat 2 runs to the left: 13 steps of -30 and a gap of -10 put the tile 400 before the first.
    expectAt(215, first2 + Vec2{-30 * 13 - 10, 0});
    EXPECT_EQ(tile(215)->runningActionCount(), 0u);
}

TEST_F(HandRender, BadTilesAndSeatsDrawNothing) {
    EXPECT_EQ(hand->RenderOne(0, -1), nullptr);
    EXPECT_EQ(hand->RenderOne(0, 38), nullptr);
    EXPECT_EQ(hand->RenderOne(4, 5), nullptr);
    hand->Render(4, {1, 2, 3});
    // Bad values are skipped without using up an index: the 2 is fourth in the list but gets tag
    // 1.
    hand->Render(0, {1, -1, 60, 2});
    EXPECT_EQ(layout->childCount(), 2u);
    ASSERT_NE(tile(1), nullptr);
    EXPECT_EQ(face(tile(1))->inspectPicture(), "2.png");
}

TEST_F(HandRender, MissingFrameGivesNoSpriteAndOneLogLine) {
    // The fields are the frame name, position, draw order and tag, as the checks on the second
    // sprite show.
    STMahjAttr attr{"NoSuchTile.png", {1, 2}, 3, 4};
    EXPECT_EQ(hand->CreateMahjong(attr), nullptr);
    // This has to be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("NoSuchTile.png"), std::string::npos);
    attr.strRes = "PutBack.png";
    engine::Sprite* back = hand->CreateMahjong(attr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->position(), (Vec2{1, 2}));
    EXPECT_EQ(back->localZOrder(), 3);
    EXPECT_EQ(back->tag(), 4);
}

}  // namespace
