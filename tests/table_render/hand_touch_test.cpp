/*
 * Sends touches through the dispatcher to a rendered hand and checks which tiles lift, where they
 * stand and which operations go out. A touch is turned into a tag, the tag into a tile, and the
 * tile into a discard or a kong choice. Tags 0 to 12 are the places in the hand and 15 is the
 * drawn tile. Selection and drag state live in the app and table singletons, so the checks look
 * there as well as at the tiles.
 */
#include <gtest/gtest.h>

#include "engine/base/object.h"
#include "table/input/b_touch.h"
#include "table/model/sprite_position.h"
#include "table/render/render_hand.h"
#include "table_fixture.h"

namespace {

using engine::Vec2;

/// The own hand of 13 tiles and a drawn 21, drawn by the hand renderer on the turned layout, with touches going
/// through the dispatcher.
class HandTouch : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        hand = engine::make<CRenderHand>(layout.get());
        data().tilesInfo[0].vecHand = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};
        data().drawInfo[0].byTile = 21;
        data().nOpReqValue = 77;
        data().setbDisCard(true);
        // The hand is drawn before the drawn tile, and the model is filled before both, because
        // touches look up their tiles in it.
        hand->Render(0, data().tilesInfo[0].vecHand);
        hand->RenderDraw(0, 21, layout.get(), first());
        run(1.0f);  // the drawn tile's jump ends, and the draw order is known
        discards = 0;
        // Counts the discard events apart from the operations sent, so a test can see that one tap
        // gave one of each.
        engine::Director::instance().events().addCustomListener("MSG_DISCARD",
                                                                [this](engine::CustomEvent*) { ++discards; });
    }
    void TearDown() override {
        // The listener holds this fixture's address and must not outlive it.
        engine::Director::instance().events().removeCustomListeners("MSG_DISCARD");
        // The renderer was built on the fixture's layout, so it is let go before the base class
        // tears down.
        hand = nullptr;
        TableFixture::TearDown();
    }
    Vec2 first() { return geometry.getHandFirstCardPosition(0, 0); }
    // The limit lies between the plain scale 1.0 and the lifted 1.3.
    bool lifted(int tag) { return tile(tag)->scale() > 1.2f; }

    SpritePosition geometry;
    engine::Ref<CRenderHand> hand;
    int discards = 0;
};

TEST_F(HandTouch, TouchAreasFindHandTilesTheDrawnTileAndTheStripBelow) {
    CBTouch* touch = hand->Touch();
    EXPECT_EQ(touch->GetTagByTouchPoint(onScreen(centreOf(4))), 4);
    EXPECT_EQ(touch->GetTagByTouchPoint(onScreen(centreOf(15))), 15);
    // 63 * 2 + 30 = 156 lies within place 2, which runs from 126 to 189.
    EXPECT_EQ(touch->GetTagByTouchPoint(onScreen(first() + Vec2{63 * 2 + 30, -20})), 2);  // below the tile
    EXPECT_EQ(touch->GetTagByTouchPoint(onScreen(first() + Vec2{30, 200})), -1);
    EXPECT_EQ(touch->GetTileByTag(4), 5);
    EXPECT_EQ(touch->GetTileByTag(15), 21);
    EXPECT_EQ(touch->GetTileByTag(-1), -1);
    EXPECT_EQ(touch->GetTilesSize(CBTouch::CardType_Hand), 13u);
    // A card type without tiles gives a size of 0.
    EXPECT_EQ(touch->GetTilesSize(7), 0u);
}

TEST_F(HandTouch, LiftedLayoutRaisesOneTileAndShiftsTheRest) {
    CBTouch* touch = hand->Touch();
    touch->PlayClickHandCardtoAction(3);
    const Vec2 f = first();
    EXPECT_EQ(tile(2)->position(), (f + Vec2{63 * 2, 0}));
    // The lifted tile moves 10 to the right and 30 up: 63 * 3 + 10 = 199.
    EXPECT_EQ(tile(3)->position(), (f + Vec2{63 * 3 + 10, 30}));
    EXPECT_EQ(tile(3)->scale(), 1.3f);
    EXPECT_EQ(tile(3)->localZOrder(), 510);
    // Tiles after the lifted one move by 20 to make room for its larger size; those before it
    // stay.
    EXPECT_EQ(tile(4)->position(), (f + Vec2{63 * 4 + 20, 0}));
    // The drawn tile keeps its own gap of 20 and gets the shift of 20 on top: 819 + 40 = 859.
    EXPECT_EQ(tile(15)->position(), (f + Vec2{63 * 13 + 40, 0}));

    touch->PlayClickHandCardtoAction(15);
    EXPECT_EQ(tile(3)->scale(), 1.0f);
    // Lifted itself, the drawn tile has its gap of 20 and the 10 of a lifted tile, 849 in all.
    EXPECT_EQ(tile(15)->position(), (f + Vec2{63 * 13 + 30, 30}));
    EXPECT_EQ(tile(15)->scale(), 1.3f);

    touch->PlayClickHandCardtoAction(-1);
    EXPECT_EQ(tile(3)->position(), (f + Vec2{63 * 3, 0}));
    EXPECT_EQ(tile(15)->position(), (f + Vec2{63 * 13 + 20, 0}));
    EXPECT_EQ(tile(15)->scale(), 1.0f);

    // While a discard is on its way the tiles only shrink back.
    touch->PlayClickHandCardtoAction(5);
    // A discard that is waiting keeps the raised positions, so the tile does not drop back before
    // it leaves the hand.
    data().setWaitDisCard(5);
    touch->RestoreHnadCardsShow();
    EXPECT_EQ(tile(5)->scale(), 1.0f);
    EXPECT_EQ(tile(5)->position(), (f + Vec2{63 * 5 + 10, 30}));
}

TEST_F(HandTouch, OneTapDiscardsWhileADiscardIsAllowed) {
    press(centreOf(6));
    EXPECT_TRUE(lifted(6));
    release(centreOf(6));
    ASSERT_EQ(sent.size(), 1u);
    // Place 6 holds tile 7; 0x1 is the discard and 77 the serial of the request.
    EXPECT_EQ(sent[0], (Op{7, 0x1, 77}));
    EXPECT_EQ(discards, 1);
    EXPECT_EQ(data().getdisTag(), 6);
    EXPECT_EQ(data().getdisTile(), 7);
    // After a discard the first selection is -2, apart from the -1 that means nothing is selected.
    EXPECT_EQ(CGameApp::Inst()->getfirstSelectTag(), -2);
    EXPECT_FALSE(data().getbDisCard());

    // No longer allowed: a tap only lifts.
    tap(centreOf(15));
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(lifted(15));
}

TEST_F(HandTouch, TwoTapModeSelectsFirstAndDiscardsOnTheSecondTapOfTheSameTile) {
    // With this setting off, the first tap selects and the second one on the same tile discards.
    engine::Settings::instance().setBool("click", false);
    tap(centreOf(2));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(CGameApp::Inst()->getfirstSelectTag(), 2);
    EXPECT_EQ(data().getselectTile(), 3);
    tap(centreOf(9));  // another tile moves the selection
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(lifted(9));
    EXPECT_FALSE(lifted(2));
    // The centre is asked for again after the lift, as the tile has moved and grown.
    tap(centreOf(9));  // the lifted tile is hit where it now stands
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::get<0>(sent[0]), 11);
    EXPECT_EQ(discards, 1);
}

TEST_F(HandTouch, DimmedTilesAndEmptyPlacesDoNothing) {
    tile(4)->setOpacity(100);
    // An opacity of 100 marks the tile as dimmed, and the tap passes over it.
    tap(centreOf(4));
    EXPECT_FALSE(lifted(4));
    tap(first() + Vec2{63 * 4 + 30, 300});  // above the hand: the plain layout again
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(CGameApp::Inst()->getfirstSelectTag(), -1);

    // A tile that is no tile (a back) is never sent.
    data().tilesInfo[0].vecHand[0] = 0;
    tap(centreOf(0));
    EXPECT_TRUE(sent.empty());
}

TEST_F(HandTouch, DraggingATileUpAndLettingGoDiscardsIt) {
    const Vec2 start = centreOf(7);
    press(start);
    // Two small moves that stay on the tile come first; the move off the top edge then turns the
    // press into a drag.
    move(start + Vec2{0, 5});
    move(start + Vec2{0, 10});
    const Vec2 above = first() + Vec2{63 * 7 + 30, 250};  // off the tiles, upwards
    move(above);
    EXPECT_TRUE(CGameApp::Inst()->getbDragCard());
    ASSERT_NE(tile(402), nullptr);  // the ghost
    EXPECT_EQ(tile(402)->opacity(), 150);
    const Vec2 higher = above + Vec2{40, 60};
    move(higher);
    // While dragged, the tile's position is the touch point itself, with no offset to where it was
    // gripped.
    EXPECT_NEAR(tile(7)->position().x, higher.x, 0.01f);
    EXPECT_NEAR(tile(7)->position().y, higher.y, 0.01f);
    EXPECT_EQ(CGameApp::Inst()->getfirstSelectTag(), 7);
    EXPECT_EQ(data().getselectTile(), 8);
    release(higher + Vec2{32, 48});  // the finger is on the dragged tile
    EXPECT_FALSE(CGameApp::Inst()->getbDragCard());
    EXPECT_EQ(tile(402), nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::get<0>(sent[0]), 8);
}

TEST_F(HandTouch, SlidingAlongTheHandLiftsEachTileWithoutDragging) {
    press(centreOf(1));
    move(centreOf(2));
    EXPECT_TRUE(lifted(2));
    move(centreOf(3));
    EXPECT_TRUE(lifted(3));
    EXPECT_FALSE(lifted(2));
    // Leaving the hand downwards neither starts a drag nor drops the lifted tile.
    move(first() + Vec2{63 * 3 + 30, -200});  // below the hand: ignored
    EXPECT_TRUE(lifted(3));
    EXPECT_FALSE(CGameApp::Inst()->getbDragCard());
}

TEST_F(HandTouch, AKongChoiceIsSentForTheTappedTile) {
    std::vector<TableFixture::Op> kongs;
    // The touch object has a sender of its own, so kong choices land in kongs and discards in
    // sent.
    hand->Touch()->SetOpSender(
        [&](char t, int op, int serial) { kongs.emplace_back(static_cast<std::uint8_t>(t), op, serial); });
    // Two concealed kongs, 5 and 8: the player picks by tapping.
    data().tilesInfo[0].vecHand = {5, 5, 5, 5, 8, 8, 8, 2, 3, 4, 12, 13, 14};
    data().drawInfo[0].byTile = 8;
    data().settakeTile(8);
    // The hand was written straight into the model, so the analysis has to count the tiles again
    // before CheckKong looks for kongs.
    data().KongAnalysis().UpdateAllTiles();
    // 255 says that there is more than one candidate and the player has to choose.
    ASSERT_EQ(data().CheckKong(true, 0x80, -1, {}, CGameData::kAllRules, true), 255);
    data().setbMutiyKong(true);
    tap(centreOf(8));  // a 2: no candidate
    EXPECT_TRUE(kongs.empty());
    EXPECT_FALSE(data().getbMutiyKong());
    // A tap on a tile that is no candidate ended the choice, so it is opened again for the next
    // tap.
    data().setbMutiyKong(true);
    tap(centreOf(15));
    ASSERT_EQ(kongs.size(), 1u);
    // Tag 15 stands for the drawn 8, which completes the three in the hand.
    EXPECT_EQ(kongs[0], (Op{8, 0x80, 77}));
    EXPECT_TRUE(sent.empty());  // no discard went out

    // A special set is sent by its declare code.
    kongs.clear();
    data().tilesInfo[0].vecHand = {31, 32, 33, 34, 5, 5, 5, 5, 2, 3, 4, 12, 13};
    data().KongAnalysis().UpdateAllTiles();
    // 0x280 allows both kinds, the concealed kong 0x80 and the special set 0x200.
    data().CheckKong(true, 0x280, -1, {}, CGameData::kAllRules, true);
    hand->Touch()->MultiyKongOp(2);
    ASSERT_EQ(kongs.size(), 1u);
    // The tag pointed at 33, but the whole set 31 to 34 goes out under the one code 41.
    EXPECT_EQ(kongs[0], (Op{41, 0x200, 77}));
}

TEST_F(HandTouch, ANewHandStartsWithoutTheTouchStateOfTheLast) {
    const Vec2 start = centreOf(7);
    press(start);
    move(start + Vec2{0, 5});
    move(start + Vec2{0, 10});
    // The drag is left open without a release, so the reset has to end it.
    move(first() + Vec2{63 * 7 + 30, 250});
    ASSERT_TRUE(CGameApp::Inst()->getbDragCard());
    data().setWaitDisCard(7);
    tile(3)->setOpacity(100);
    hand->Touch()->ResetTouchState();
    EXPECT_EQ(tile(3)->opacity(), 255);
    EXPECT_EQ(tile(7)->position(), (first() + Vec2{63 * 7, 0}));
    EXPECT_EQ(tile(7)->scale(), 1.0f);
    EXPECT_EQ(data().getWaitDisCard(), -1);
    CGameApp* app = CGameApp::Inst();
    EXPECT_FALSE(app->getbDragCard());
    EXPECT_FALSE(app->getbClone());
    EXPECT_EQ(app->getfirstSelectTag(), -1);
    // The list keeps its length of three and is filled with -1, not emptied.
    EXPECT_EQ(app->lstRecentTags, (std::list<std::int32_t>{-1, -1, -1}));
    EXPECT_EQ(tile(402), nullptr);
}

}  // namespace
