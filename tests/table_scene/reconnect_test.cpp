// A player who comes back into a running hand, on a tall phone: the table is rebuilt at once from the server's
// snapshot, without a deal, and play goes on from there with nothing of the earlier table's touch state. A player
// whose connection to the room broke logs in again in the same run and finds nothing of the lost room in his way.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "core/texts/game_msg_box_string.h"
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

/// Breaks this process's connections to the port as a lost network does: the connecting end of each is shut down,
/// so that the client reads the end of its connection and the server that of the player's. The number broken.
int breakConnectionsTo(std::uint16_t port) {
    int broken = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET) continue;
        if (ntohs(peer.sin_port) == port && shutdown(fd, SHUT_RDWR) == 0) ++broken;
    }
    return broken;
}

TEST_F(TableSceneTest, AfterALostRoomConnectionTheSameChairCanBeTakenAgain) {
    startServerWith({});
    ASSERT_NO_FATAL_FAILURE(logInToRoom());
    ASSERT_NO_FATAL_FAILURE(takeFreeChair());
    const int chair = CGameApp::Inst()->nChairID;

    // The room's connection breaks at the waiting table; the box that says so leads to the login.
    ASSERT_EQ(breakConnectionsTo(server->ports().game), 1);
    auto lostBox = [] { return CPopupBox::GetInst().GetBox(CPopupBox::Direction_Hor); };
    ASSERT_TRUE(until([&] { return lostBox() != nullptr && lostBox()->parent() != nullptr; }));
    EXPECT_EQ(lostBox()->findByName<engine::Text>("Label_Content")->string(),
              CGameMsgBoxString::GetContent("strConnectBeak"));
    tap(lostBox()->findByName("Button_OK"));
    ASSERT_TRUE(until([] { return RunningSceneTag() == SceneTag_Login; }));

    // Logged in again, he takes the chair he had, and the hand he raises there starts.
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    ASSERT_NO_FATAL_FAILURE(takeFreeChair());
    EXPECT_EQ(CGameApp::Inst()->nChairID, chair);
    ASSERT_NO_FATAL_FAILURE(startTheHand());
    EXPECT_TRUE(until([&] { return !scene()->DealingPending() && ownTilesShown() >= 13; }));
}

}  // namespace
}  // namespace tabletest
