// A player who comes back into a running hand, on a tall phone: the table is rebuilt at once from the server's
// snapshot, without a deal, and play goes on from there with nothing of the earlier table's touch state.
#include <gtest/gtest.h>

#include "table_scene/table_fixture.h"

namespace tabletest {
namespace {

class TallTable : public TableSceneTest {
protected:
    TallTable() : TableSceneTest({1080, 2340}) {}

    int riverTilesShown(int seat) const {
        int count = 0;
        for (int i = 0; i < 40; ++i)
            count += tile(CMainGameScene::kRiverTagBase + 100 * seat + i) != nullptr ? 1 : 0;
        return count;
    }
    int handTilesShown(int seat) const {
        int count = 0;
        for (int i = 0; i <= CMainGameScene::kDrawnTag; ++i)
            count += tile(100 * seat + i) != nullptr ? 1 : 0;
        return count;
    }
};

TEST_F(TallTable, AReturningPlayerFindsTheRunningHandRebuilt) {
    startServerWith({});
    ASSERT_NO_FATAL_FAILURE(sitAndStart());
    ASSERT_TRUE(until([&] { return offered(MjOp_DisCard); }));
    pass(1.0f);
    turnedShot("table_tall_first_draw");

    // Two rounds, so that every river holds something; offers other than a discard are passed.
    for (int turn = 0; turn < 2; ++turn) {
        ASSERT_NE(tile(CMainGameScene::kDrawnTag), nullptr);
        tapNode(tile(CMainGameScene::kDrawnTag));
        ASSERT_TRUE(until([&] {
            if (table().getbOping() && table().nOpReqMask != MjOp_DisCard && (table().nOpReqMask & MjOp_GiveUp))
                table().DealGiveUpOp();
            return offered(MjOp_DisCard) && table().tilesInfo[0].vecRiver.size() == static_cast<std::size_t>(turn + 1);
        }));
        pass(1.5f);
    }

    // Back into the hand as after a lost connection: a new table scene, then the server's snapshot.
    CMainGameScene* before = scene();
    CGameApp::Inst()->bBrokenGame = true;
    CGameApp::Inst()->setbClone(true);
    CGameApp::Inst()->EnterMainGame();
    ASSERT_TRUE(until([&] { return scene() && scene() != before && applink::msgProcReady(); }));
    CMainGameScene* back = scene();
    EXPECT_FALSE(CGameApp::Inst()->getbClone()) << "no dragged copy survives into the new table";
    CGameApp::Inst()->SendGetGamingNewetReq();
    ASSERT_TRUE(until([&] { return offered(MjOp_DisCard) && back->HandCopy(0).size() % 3 == 2; }));
    pass(0.5f);
    EXPECT_FALSE(back->DealingPending()) << "a running hand is never dealt again";
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(back->HandCopy(seat), table().tilesInfo[seat].vecHand) << seat;
        EXPECT_EQ(riverTilesShown(seat), static_cast<int>(table().tilesInfo[seat].vecRiver.size())) << seat;
        EXPECT_EQ(handTilesShown(seat), static_cast<int>(table().tilesInfo[seat].vecHand.size())) << seat;
    }
    EXPECT_EQ(table().getWaitDisCard(), CGameData::kNone);
    turnedShot("table_tall_reconnected");

    // Play goes on: the last tile of the full hand is let go with one tap.
    const std::size_t riverBefore = table().tilesInfo[0].vecRiver.size();
    const int last = static_cast<int>(back->HandCopy(0).size()) - 1;
    ASSERT_NE(tile(last), nullptr);
    tapNode(tile(last));
    ASSERT_TRUE(until([&] { return table().tilesInfo[0].vecRiver.size() == riverBefore + 1; }));
}

}  // namespace
}  // namespace tabletest
