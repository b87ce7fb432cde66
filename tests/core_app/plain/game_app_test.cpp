/*
 * Drives CGameApp without a server: asking for tables, lookups, leaving a table, the recent tags
 * and starting over. Most tests set public fields of the singleton, call one operation and read
 * the fields back. The last two also run a scene and advance the director by hand, so that a
 * delayed exit and a key press happen at a known moment. The expected values depend on the
 * singleton's starting state, which several tests read before they change anything.
 */
#include "core/game_app.h"

#include <list>

#include <gtest/gtest.h>

#include "engine/base/object.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "table/model/game_data.h"

namespace {

class GameApp : public ::testing::Test {
protected:
    // Drained after each test, so that engine objects still held by the pool do not stay alive
    // into the next one.
    void TearDown() override { engine::FramePool::drain(); }

    // Game type 9 differs from the 2 that an unknown server yields, so a lookup that finds this
    // entry can be told from the fallback.
    static Varnesk::GameTotalInfo server(std::uint32_t id, std::uint16_t tables) {
        Varnesk::GameTotalInfo s;
        s.nServerID = id;
        s.gameInfo.wTableCount = tables;
        s.gameInfo.nGameType = 9;
        return s;
    }

    CGameApp& app = *CGameApp::Inst();
};

TEST_F(GameApp, TablesAreAskedForInBatchesAsTheCursorMoves) {
    app.vecGameList.push_back(server(5, 60));
    app.nSelServerID = 5;
    app.eLoginState = LoginState_GameLoginSent;
    std::vector<std::uint32_t> cursors;
    // One call more than needed: a batch is 18 tables, so 60 tables take 18, 36, 54 and 60, and
    // the fifth call has to leave the cursor at 60.
    for (int i = 0; i < 5; ++i) {
        app.RequestTableInfo();
        cursors.push_back(app.nTableInfoCursor);
    }
    EXPECT_EQ(cursors, (std::vector<std::uint32_t>{18, 36, 54, 60, 60}));
    EXPECT_EQ(app.eLoginState, LoginState_TableInfoReq);

    // A table within six of the cursor fetches the next batch before it is looked up.
    app.nTableInfoCursor = 18;
    app.mapTables[15].nStatus = 1;
    EXPECT_EQ(app.GetTableInfo(15)->nStatus, 1);
    // Table 15 is three short of the cursor at 18, so one batch is added: 18 + 18 = 36.
    EXPECT_EQ(app.nTableInfoCursor, 36u);

    // An unfinished hand asks for no tables.
    app.nTableInfoCursor = 0;
    app.bBrokenGame = true;
    app.RequestTableInfo();
    EXPECT_EQ(app.nTableInfoCursor, 0u);
}

TEST_F(GameApp, QueriesWithoutAServer) {
    // With no server to consult, each lookup falls back to a fixed answer: 300 tables, game type
    // 2, chair 255 and a null user. Callers must be ready for the null.
    EXPECT_EQ(app.GetTableNumInGame(), 300);
    EXPECT_EQ(app.GetGameTypeBySrvID(77), 2u);
    EXPECT_EQ(app.GetUserChairByID(1), 255);
    EXPECT_EQ(app.GetMyGameUser(), nullptr);
    app.vecGameList.push_back(server(77, 30));
    EXPECT_EQ(app.GetGameTypeBySrvID(77), 9u);
    app.nSelServerID = 77;
    EXPECT_EQ(app.GetTableNumInGame(), 30);
}

TEST_F(GameApp, QuitTableNeedsTheOwnTable) {
    app.QuitTable();  // seated nowhere: asks for no tables either
    EXPECT_EQ(app.nTableInfoCursor, 0u);

    // 300 is the table count assumed without a selected server, so a cursor there has already
    // reached the end.
    app.nTableInfoCursor = 300;  // nothing more to ask for
    app.nTableID = 4;
    app.nChairID = 2;
    app.eLoginState = LoginState_InTable;
    app.QuitTable();
    // The test has made no entry for table 4 and no user of its own yet, so the seat and the login
    // state must survive the call.
    EXPECT_EQ(app.nTableID, 4);
    EXPECT_EQ(app.nChairID, 2);
    EXPECT_EQ(app.eLoginState, LoginState_InTable);

    app.lobbyUser.nUserID = 8;
    app.mapRoomUsers[8].nStatus = 5;
    // A table lists pointers to entries of mapRoomUsers, not copies, so an entry must leave the
    // tables' lists before it is erased.
    app.mapTables[4].vecUsers.push_back(&app.mapRoomUsers[8]);
    app.bBrokenGame = true;
    app.setbVisitor(true);
    app.QuitTable();
    EXPECT_EQ(app.mapTables[4].nStatus, 3);  // an onlooker left a table that still has users
    EXPECT_EQ(app.mapRoomUsers[8].nStatus, 2u);
    EXPECT_EQ(app.nTableID, -1);
    EXPECT_EQ(app.nChairID, -1);
    EXPECT_EQ(app.eLoginState, LoginState_InRoom);
    EXPECT_FALSE(app.bBrokenGame);
}

TEST_F(GameApp, RecentTagsKeepTheLastThree) {
    EXPECT_EQ(app.lstRecentTags, (std::list<int>{-1, -1, -1}));
    EXPECT_EQ(app.getfirstSelectTag(), -1);
    // The new tag goes in at the back and the oldest drops out at the front, which keeps the
    // length at three.
    app.AddNowTagToTwoRecntTag(7);
    EXPECT_EQ(app.lstRecentTags, (std::list<int>{-1, -1, 7}));
    // This is no plain getter: it also takes an entry out of the list, so {-1, -1, 7} shrinks to
    // {-1, 7}. Calling it twice would lose a second tag.
    EXPECT_EQ(app.GetMidRecntTag(), -1);
    EXPECT_EQ(app.lstRecentTags, (std::list<int>{-1, 7}));
    CGameData& table = *CGameData::GetInst();
    table.setselectTag(4);
    table.setbOping(true);
    app.SendOpAck(5, 1, 3);
    EXPECT_EQ(app.getfirstSelectTag(), -2);
    EXPECT_EQ(table.getselectTag(), -1);  // nothing stays selected or waiting after an operation
    EXPECT_FALSE(table.getbOping());

    table.setbDisCard(true);
    table.setbOping(true);
    app.OnDisCard(5);
    EXPECT_FALSE(table.getbDisCard());
    EXPECT_FALSE(table.getbOping());
    // The table data is a singleton too; destroying it keeps the flags set here from a later test
    // in the same process.
    CGameData::DestroyInst();
}

TEST_F(GameApp, FlowOperationsDoNothingWhileTheNetworkIsClosed) {
    // The expectations below mean something only with the network closed, hence an assertion that
    // ends the test otherwise.
    ASSERT_TRUE(app.bNetClosed);
    app.Login("someone", "secret");
    EXPECT_EQ(app.strLoginAccount, "");
    EXPECT_EQ(app.eLoginState, LoginState_Idle);
    app.vecGameList.push_back(server(5, 60));
    // Server 5 and a room are both present, so a missing entry cannot be the reason why LoginGame
    // selects nothing.
    app.vecGameList.back().vecRooms.push_back({});
    app.LoginGame(5, 0);
    EXPECT_EQ(app.nSelServerID, -1);
}

TEST_F(GameApp, StartingOverForgetsTheRoomButKeepsTheLogin) {
    app.loginAck.nUserID = 12;
    app.vecGameList.push_back(server(5, 60));
    app.mapRoomUsers[3] = {};
    app.mapTables[1].vecUsers.push_back(&app.mapRoomUsers[3]);
    app.nSelServerID = app.nSelRoomID = app.nTableID = app.nChairID = 1;
    app.nTableInfoCursor = 18;
    app.eLoginState = LoginState_InRoom;
    app.Relogin();
    EXPECT_TRUE(app.vecGameList.empty());
    // Users and tables have to go together, because the tables hold pointers into the user map.
    EXPECT_TRUE(app.mapRoomUsers.empty());
    EXPECT_TRUE(app.mapTables.empty());
    // Four fields that are each back at -1 add up to -4.
    EXPECT_EQ(app.nSelServerID + app.nSelRoomID + app.nTableID + app.nChairID, -4);
    EXPECT_EQ(app.nTableInfoCursor, 0u);
    EXPECT_EQ(app.eLoginState, LoginState_Idle);
    EXPECT_EQ(app.loginAck.nUserID, 12u);
}

TEST_F(GameApp, AnOnlookerBackFromTheBackgroundLeavesTheTableAfterHalfASecond) {
    engine::Scene* table = engine::Scene::create();
    table->setTag(7);
    engine::Director& director = engine::Director::instance();
    director.runWithScene(table);
    // A step of no length lets the director take up the new scene before any time counts.
    director.step(0);

    app.nTableInfoCursor = 300;
    app.nTableID = 2;
    // Indexing alone inserts table 2, with no users in it.
    app.mapTables[2];
    app.setbVisitor(true);
    app.setMsgProcReady(true);
    app.SendGetGamingNewetReq();
    // 25 frames of 1/60 s are about 0.42 s, still short of the half second. The ten after them
    // bring it to about 0.58 s, past the delay.
    for (int frame = 0; frame < 25; ++frame)
        director.step(1.0f / 60);
    EXPECT_EQ(app.nTableID, 2);
    for (int frame = 0; frame < 10; ++frame)
        director.step(1.0f / 60);
    EXPECT_EQ(app.nTableID, -1);
    EXPECT_EQ(app.eLoginState, LoginState_InRoom);
    EXPECT_FALSE(app.getMsgProcReady());  // on its way to the room
}

TEST_F(GameApp, TheBackKeyOnARoomPageLeavesForTheLobby) {
    engine::Scene* room = engine::Scene::create();
    engine::Node* page = engine::Node::create();
    room->addChild(page);
    engine::Director& director = engine::Director::instance();
    director.runWithScene(room);
    director.step(0);
    app.QuitInfoScene(page);
    app.eLoginState = LoginState_InRoom;
    // The inserted user gives the later check for an empty map something to prove.
    app.mapRoomUsers[3];
    app.setMsgProcReady(true);

    // Menu comes first to show that the page's listener tells keys apart: the player must still be
    // in the room afterwards.
    director.events().dispatchKey(engine::KeyCode::Menu, false);
    EXPECT_EQ(app.eLoginState, LoginState_InRoom);
    director.events().dispatchKey(engine::KeyCode::Back, false);
    EXPECT_EQ(app.eLoginState, LoginState_InLobby);
    EXPECT_TRUE(app.mapRoomUsers.empty());
    EXPECT_FALSE(app.getMsgProcReady());
}

}  // namespace
