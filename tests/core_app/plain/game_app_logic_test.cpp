/*
 * Checks the selected-server lookup and the win-rate arithmetic of CGameAppLogic against data
 * placed straight into the CGameApp singleton. The tests fill the public fields that server
 * replies fill elsewhere, then read the result through static calls or through the room user list.
 * A rate is wins divided by wins, losses and draws together.
 */
#include "core/game_app_logic.h"

#include <gtest/gtest.h>

#include "core/game_app.h"

namespace {

TEST(GameAppLogic, TheSelectedServer) {
    CGameApp& app = *CGameApp::Inst();
    Varnesk::GameTotalInfo server;
    server.nServerID = 77;
    app.vecGameList.push_back(server);
    // A server that is merely listed is not selected: until nSelServerID is set the answer is 0.
    EXPECT_EQ(CGameAppLogic::GetSelectServerID(), 0u);
    app.nSelServerID = 77;
    EXPECT_EQ(CGameAppLogic::GetSelectServerID(), 77u);
}

TEST(GameAppLogic, WinRates) {
    CGameApp& app = *CGameApp::Inst();
    app.lobbyUser.nUserID = 1;
    auto& me = app.mapRoomUsers[1];
    me.nUserID = 1;
    me.nWinCount = 3;
    me.nLoseCount = 1;
    auto& other = app.mapRoomUsers[2];
    other.nUserID = 2;
    other.nLoseCount = 9;
    EXPECT_FLOAT_EQ(CGameAppLogic::GetMyWinRate(), 0.75f);
    const auto& list = CGameAppLogic::Inst()->GetRoomUserListInfo();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0].fWinRate, 0.75f);
    EXPECT_FLOAT_EQ(list[1].fWinRate, 0.0f);
    app.mapRoomUsers.clear();
    // The list has to follow the map as it is now, not the two entries of the call before.
    EXPECT_TRUE(CGameAppLogic::Inst()->GetRoomUserListInfo().empty());
}

// The counters come from the server: their sum must not wrap around to a small number or to 0.
TEST(GameAppLogic, WinRatesOfHugeCountersStayBetweenZeroAndOne) {
    constexpr std::uint32_t kMost = 0xFFFFFFFFu;
    struct Case {
        std::uint32_t wins, losses, draws;
        float rate;
    };
    // In 32 bits the first two sums, 1 + 0xFFFFFFFF and 0x80000000 twice, both wrap to 0. The
    // third wraps to 0xFFFFFFFE and would give a rate near 1 instead of 0.5. A wider sum yields
    // 4294967296 for the first two.
    const Case cases[] = {{1, kMost, 0, 1.0f / 4294967296.0f},
                          {0x80000000u, 0x80000000u, 0, 0.5f},
                          {kMost, 0, kMost, 0.5f},
                          {kMost, 0, 0, 1.0f}};
    for (const Case& c : cases) {
        const float rate = CGameAppLogic::WinRate(c.wins, c.losses, c.draws);
        EXPECT_FLOAT_EQ(rate, c.rate) << c.wins << " " << c.losses << " " << c.draws;
    }
}

}  // namespace
