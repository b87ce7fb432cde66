// The dispatcher's reply handlers, fed with bodies written out by hand.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_app.h"
#include "core/msg_register.h"
#include "core_app/body_writer.h"
#include "engine/base/object.h"
#include "net/msg_handler.h"
#include "protocol/msg_catalogue.h"
#include "table/model/game_data.h"

namespace {

using protocol::MsgId;
using protocol::ToWire;

// Each test builds a reply body, sends it through the dispatcher as if it had come from the
// network, and reads the outcome from the CGameApp singleton and from the events it raised. The
// handler and the tests share that singleton, so fields set before handle() act as the player's
// situation when the reply arrives.
class Replies : public ::testing::Test {
protected:
    void TearDown() override { engine::FramePool::drain(); }

    // Packs the body under the wire form of the id and runs it through MsgProc, so the choice of
    // handler is tested along with the handler.
    void handle(MsgId id, const body::Writer& w) {
        Pack pack = w.pack(ToWire(id));
        handler.MsgProc(pack);
    }

    /// Every table lists only users that the room still holds.
    bool tablesPointIntoTheRoom() const {
        for (const auto& [tableId, table] : app.mapTables)
            for (const Varnesk::stGameUser* user : table.vecUsers) {
                // The pointer is only compared with the addresses of the map's entries and never
                // followed, so a pointer to an erased user is found without reading it.
                bool found = false;
                for (const auto& [id, entry] : app.mapRoomUsers)
                    found = found || &entry == user;
                if (!found) return false;
            }
        return true;
    }

    CGameApp& app = *CGameApp::Inst();
    CMsgHandler handler;
};

TEST_F(Replies, AUserWhoLeavesIsInNoTablesListWhicheverTableListedHim) {
    app.lobbyUser.nUserID = 1;
    std::vector<int> tablesHeard;
    // This event's data points to a one-byte table number; the cast has to match that type.
    app.ListenEvent(llEvt_UpdateTableUser,
                    [&](engine::CustomEvent* e) { tablesHeard.push_back(*static_cast<std::uint8_t*>(e->data())); });
    // Table 2's list names user 9, whose own record says table 1.
    handle(MsgId::GC_TABLE_USERLIST, body::users({{.id = 5, .table = 2, .chair = 0, .status = 4},
                                                  {.id = 9, .table = 1, .chair = 1, .status = 4}}));
    // User 9 is now listed at both tables, while his record can name only one of them.
    handle(MsgId::GC_TABLE_USERLIST, body::users({{.id = 9, .table = 1, .chair = 1, .status = 4}}));
    ASSERT_EQ(app.mapTables.at(2).vecUsers.size(), 2u);
    ASSERT_EQ(app.mapTables.at(1).vecUsers.size(), 1u);

    body::Writer leave;
    leave.u32(9).u8(0);
    handle(MsgId::GC_LEAVE_TABLE, leave);

    EXPECT_EQ(app.mapRoomUsers.count(9), 0u);
    EXPECT_TRUE(app.mapTables.at(1).vecUsers.empty());
    // Clearing only the table named in his record would leave table 2 with a pointer to an erased
    // user.
    ASSERT_EQ(app.mapTables.at(2).vecUsers.size(), 1u);
    EXPECT_EQ(app.mapTables.at(2).vecUsers[0]->nUserID, 5u);
    EXPECT_TRUE(tablesPointIntoTheRoom());
    // The 2 and the first 1 come from the two user lists. The last 1 comes from the departure,
    // which is announced for the table in user 9's own record only.
    EXPECT_EQ(tablesHeard, (std::vector<int>{2, 1, 1}));
    EXPECT_FALSE(app.getbLeaveTable());

    // The player himself stays in the room and is told that he left.
    body::Writer mine;
    mine.u32(1).u8(0);
    // A list that contains the player's own id also sets his table and chair.
    handle(MsgId::GC_TABLE_USERLIST, body::users({{.id = 1, .table = 2, .chair = 3, .status = 4}}));
    EXPECT_EQ(app.nTableID, 2);
    EXPECT_EQ(app.nChairID, 3);
    handle(MsgId::GC_LEAVE_TABLE, mine);
    EXPECT_TRUE(app.getbLeaveTable());
    EXPECT_EQ(app.mapRoomUsers.count(1), 1u);
    EXPECT_TRUE(app.mapTables.at(2).vecUsers.empty());
}

TEST_F(Replies, TableStatesRebuildTheListsFromSeatedRoomUsers) {
    app.nSelRoomID = 4;
    body::Writer elsewhere;
    // The body is the room number, a 16-bit count and then the user records. Room 9 is not the
    // selected room 4.
    elsewhere.u8(9).i16(1);
    body::user(elsewhere, {.id = 7, .table = 3, .status = 4});
    handle(MsgId::GC_ROOM_USERLIST, elsewhere);
    EXPECT_TRUE(app.mapRoomUsers.empty());  // another room's list is ignored

    body::Writer room;
    room.u8(4);
    // Three records are announced and sent, but the one with id 0 is not stored, so two users
    // remain.
    room.i16(3);
    body::user(room, {.id = 7, .table = 3, .status = 4, .nickname = "\xd5\xc5\xc8\xfd"});  // 张三 in GBK
    body::user(room, {.id = 8, .table = 3, .status = 2});                                  // standing by
    body::user(room, {.id = 0, .table = 3, .status = 4});                                  // not a user
    handle(MsgId::GC_ROOM_USERLIST, room);
    ASSERT_EQ(app.mapRoomUsers.size(), 2u);
    // The name is kept as UTF-8, not as the GBK bytes that were sent.
    EXPECT_EQ(app.mapRoomUsers.at(7).strNickName, "张三");

    int roomEvents = 0;
    app.ListenEvent(llEvt_UpdateRoomUser, [&](engine::CustomEvent*) { ++roomEvents; });
    app.eLoginState = LoginState_TableInfoReq;
    body::Writer states;
    // A count of 2, then pairs of table and status: table 3 has status 1, table 5 has status 0.
    states.i16(2).u8(3).u8(1).u8(5).u8(0);
    handle(MsgId::GC_TABLE_STATSLIST, states);
    EXPECT_EQ(app.mapTables.at(3).nStatus, 1);
    // Users 7 and 8 both name table 3, but only 7, with status 4, counts as seated; status 2 does
    // not.
    ASSERT_EQ(app.mapTables.at(3).vecUsers.size(), 1u);
    EXPECT_EQ(app.mapTables.at(3).vecUsers[0]->nUserID, 7u);
    EXPECT_TRUE(app.mapTables.at(5).vecUsers.empty());
    // The arrival of the table states ends the waiting state TableInfoReq.
    EXPECT_EQ(app.eLoginState, LoginState_InRoom);
    EXPECT_EQ(roomEvents, 1);
}

TEST_F(Replies, SittingDownHandUpAndTheStartOfAHand) {
    app.lobbyUser.nUserID = 1;
    std::vector<std::string> heard;
    for (EEvent e : {llEvt_UpdateTableUser, llEvt_LoginTableRlt, llEvt_PlayerHandUp, llEvt_Gaming})
        app.ListenEvent(e, [&](engine::CustomEvent* ev) { heard.push_back(ev->name()); });

    body::Writer own;  // the player's own sit-down notice changes nothing
    body::user(own, {.id = 1, .table = 6, .chair = 3});
    // Behind the user record come three bytes, the first being the table. Since the record is the
    // player's own, not even an event may follow.
    handle(MsgId::GC_ENTER_TABLE, own.u8(6).u8(0).u8(0));
    EXPECT_TRUE(heard.empty());

    // This list, not the notice above, gives the player table 6 and chair 3, which the seat
    // calculation further down relies on.
    handle(MsgId::GC_TABLE_USERLIST, body::users({{.id = 1, .table = 6, .chair = 3, .status = 3}}));
    body::Writer other;
    body::user(other, {.id = 2, .table = 6, .chair = 0, .status = 3});
    handle(MsgId::GC_ENTER_TABLE, other.u8(6).u8(0).u8(0));
    ASSERT_EQ(app.mapTables.at(6).vecUsers.size(), 2u);

    body::Writer seated;
    // The first number is the result: 1 seats the player, while the 2 sent at the end of this test
    // refuses him.
    seated.i32(1).i32(0).i32(0);
    handle(MsgId::GC_ENTER_TABLE_ACK, seated);
    EXPECT_EQ(app.eLoginState, LoginState_InTable);
    EXPECT_TRUE(app.getbVisitor());

    std::int8_t seat = -1;
    // A second listener on the same event, there to read the payload: a signed byte with the
    // client seat, not the server's chair.
    app.ListenEvent(llEvt_PlayerHandUp, [&](engine::CustomEvent* e) { seat = *static_cast<std::int8_t*>(e->data()); });
    body::Writer handUp;
    handUp.u8(0);
    handle(MsgId::GC_HANDUP, handUp);
    // User 2 sits on server chair 0 and the player on 3, so the seat is (0 - 3 + 4) % 4 = 1.
    EXPECT_EQ(seat, 1);
    EXPECT_EQ(app.mapRoomUsers.at(2).nStatus, Varnesk::UserStatus_Ready);

    // The start of a hand has an empty body; the handler has to find the table and its users from
    // the player's own table number.
    handle(MsgId::GC_GAME_START, {});
    EXPECT_EQ(app.mapTables.at(6).nStatus, 3);
    EXPECT_EQ(app.eLoginState, LoginState_Gaming);
    EXPECT_EQ(app.mapRoomUsers.at(1).nStatus, Varnesk::UserStatus_Playing);

    body::Writer refused;
    refused.i32(2).i32(0).i32(0);
    handle(MsgId::GC_ENTER_TABLE_ACK, refused);
    // A refusal clears table and chair, even though the player was seated before.
    EXPECT_EQ(app.nTableID, -1);
    EXPECT_EQ(app.nChairID, -1);
    // The two table updates come from the user list and from user 2 sitting down. The login result
    // is raised for the refusal as well as for the acceptance.
    EXPECT_EQ(heard, (std::vector<std::string>{"llEvt_UpdateTableUser", "llEvt_UpdateTableUser", "llEvt_LoginTableRlt",
                                               "llEvt_PlayerHandUp", "llEvt_Gaming", "llEvt_LoginTableRlt"}));
}

TEST_F(Replies, ServerChairsAsClientSeats) {
    struct Case {
        std::int16_t own;
        std::int8_t server;
        std::int8_t seat;
    };
    // The player is always at seat 0 and the others follow in chair order: (server - own) modulo
    // 4. For own 3 and server 0 the difference is -3, which becomes 1; for own 1 and server 0 it
    // is -1, which becomes 3. A bare % would leave both negative.
    constexpr Case kCases[] = {{3, 3, 0}, {3, 0, 1}, {3, 1, 2}, {3, 2, 3}, {0, 1, 1}, {0, 2, 2}, {0, 3, 3}, {1, 0, 3}};
    for (const Case& c : kCases) {
        app.nChairID = c.own;
        // An int8_t would be printed as a character, hence the cast.
        EXPECT_EQ(handler.S2CChair(c.server), c.seat) << "own " << c.own << ", server chair " << int(c.server);
    }
}

TEST_F(Replies, AttributeChangesReachTheRoomUserAndThePlayersOwnCounts) {
    app.lobbyUser.nUserID = 4;
    int states = 0;
    app.ListenEvent(llEvt_OnUpUserState, [&](engine::CustomEvent*) { ++states; });
    body::Writer unknown;
    // The body is the user id, a 16-bit count and then pairs of an attribute byte and a 32-bit
    // value.
    unknown.u32(4).i16(1).u8(3).i32(5);
    handle(MsgId::GC_UPDATE_USERINFO, unknown);
    EXPECT_EQ(states, 0);
    // The change for a user who is not in the room must not create an entry for him, as indexing
    // the map would.
    EXPECT_TRUE(app.mapRoomUsers.empty());

    app.mapRoomUsers[4].nUserID = 4;
    body::Writer change;
    // Four pairs: 1 sets the gold, 3 the status and 4 the win count. The pair for 9 stands before
    // the last, so a reader that gave up there would miss the 11. The gold is negative to show
    // that the value is read as signed.
    change.u32(4).i16(4).u8(1).i32(-20).u8(3).i32(5).u8(9).i32(1).u8(4).i32(11);
    handle(MsgId::GC_UPDATE_USERINFO, change);
    EXPECT_EQ(app.mapRoomUsers.at(4).llGold, -20);
    // The id is the player's own, so the lobby copy has to follow the room entry.
    EXPECT_EQ(app.lobbyUser.llGold, -20);
    EXPECT_EQ(app.mapRoomUsers.at(4).nStatus, 5u);
    EXPECT_EQ(app.nStateUserID, 4);
    EXPECT_EQ(app.nWinCount, 11);
    EXPECT_EQ(states, 1);
}

TEST_F(Replies, GameListsAreSortedAndChangesAnnounced) {
    std::vector<std::uint32_t> announced;
    app.ListenEvent(llEvt_UpdateGameList, [&](engine::CustomEvent* e) {
        // A whole new list is announced without data, a single server with a pointer to its id.
        // The null pointer is recorded as 0.
        announced.push_back(e->data() ? *static_cast<std::uint32_t*>(e->data()) : 0);
    });
    std::vector<Varnesk::GameTotalInfo> list(3);
    // Ascending order puts -1, server 11, in front. The other two tie at 5, so only their order
    // value is checked, not which of them comes first.
    const std::int16_t orders[] = {5, -1, 5};
    for (int i = 0; i < 3; ++i) {
        list[i].nServerID = static_cast<std::uint32_t>(10 + i);
        list[i].gameInfo.nSortOrder = orders[i];
    }
    Pack gameList(ToWire(MsgId::SC_GAMELIST_ACK));
    Varnesk::WriteField(gameList.buffer, list);
    app.eLoginState = LoginState_LobbyLogined;
    handler.MsgProc(gameList);
    ASSERT_EQ(app.vecGameList.size(), 3u);
    EXPECT_EQ(app.vecGameList[0].nServerID, 11u);
    EXPECT_EQ(app.vecGameList[1].gameInfo.nSortOrder, 5);
    // The game list is what completes the lobby login, taking LobbyLogined on to InLobby.
    EXPECT_EQ(app.eLoginState, LoginState_InLobby);

    Varnesk::GameTotalInfo added;
    added.nServerID = 20;
    // The rooms go out as 7, -2, 3 and have to come back as -2, 3, 7, with the ids compared as
    // signed numbers.
    for (std::int8_t room : {7, -2, 3})
        added.vecRooms.push_back({room, "", 0});
    Pack add(ToWire(MsgId::SC_GAME_ADD));
    add.buffer << added;
    app.eLoginState = LoginState_InRoom;  // a game server's state is kept
    handler.MsgProc(add);
    // A reference into the list's last element; it must not be used after the removals below,
    // which move or destroy elements.
    const auto& rooms = app.vecGameList.back().vecRooms;
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms[0].byRoomID, -2);
    EXPECT_EQ(rooms[2].byRoomID, 7);
    EXPECT_EQ(app.eLoginState, LoginState_InRoom);

    body::Writer removeKnown, removeUnknown;
    removeKnown.u32(11);
    removeUnknown.u32(99);
    handle(MsgId::SC_GAME_DEL, removeKnown);
    handle(MsgId::SC_GAME_DEL, removeUnknown);
    // Three servers plus one added minus server 11 leaves three. Server 99 matches nothing, yet
    // its removal is announced all the same.
    ASSERT_EQ(app.vecGameList.size(), 3u);
    for (const auto& server : app.vecGameList)
        EXPECT_NE(server.nServerID, 11u);
    EXPECT_EQ(announced, (std::vector<std::uint32_t>{0, 20, 11, 99}));
}

TEST_F(Replies, ARefusedLobbyLoginGoesBackToIdle) {
    std::int32_t result = -1;
    // The login result is raised on CMsgRegister, not on CGameApp like most events in this file,
    // and its data is a 32-bit number.
    CMsgRegister::GetInst()->ListenEvent(
        EvtLoginLobbyRlt, [&](engine::CustomEvent* e) { result = *static_cast<std::int32_t*>(e->data()); });
    app.eLoginState = LoginState_LobbyLoginSent;
    body::Writer refused;
    // The event has to carry the second number, 3. The result starts at -1, so a listener that
    // never ran would show.
    refused.i32(0).i32(3);
    handle(MsgId::SC_USERLOGIN_ACK, refused);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(app.eLoginState, LoginState_Idle);
}

TEST_F(Replies, UnfinishedGamesOfThisGameOnly) {
    app.nGameID = 7;
    body::Writer other;
    // A 16-bit count, then for each entry the game id, the server id and the room. The only entry
    // is for game 8, while this game is 7.
    other.i16(1).u16(8).u32(3).u8(1);
    // Set beforehand, so the reply has to clear the flag and not merely leave it alone.
    app.bBrokenGame = true;
    handle(MsgId::DC_USER_LOAD_BROKENGAME, other);
    EXPECT_FALSE(app.bBrokenGame);

    body::Writer mine;
    // The entry for game 7 comes second, so the handler must search past game 8. Server 12 and
    // room 2 prove that it did not take the first entry's 3 and 1.
    mine.i16(2).u16(8).u32(3).u8(1).u16(7).u32(12).u8(2);
    handle(MsgId::DC_USER_LOAD_BROKENGAME, mine);
    EXPECT_TRUE(app.bBrokenGame);
    EXPECT_EQ(app.nSelServerID, 12);
    EXPECT_EQ(app.nSelRoomID, 2);
}

TEST_F(Replies, ChatLinesAndRefusals) {
    int chats = 0;
    app.ListenEvent(llEvt_OnChat, [&](engine::CustomEvent*) { ++chats; });
    body::Writer fail, line;
    fail.u32(6);
    handle(MsgId::GC_CHAT_FAIL, fail);
    EXPECT_EQ(app.nChatFailCode, 6);
    line.u32(31).u32(0).str("hi").u32(0xFFFFFF);
    handle(MsgId::GC_CHAT, line);
    // A refusal and a chat line raise the same event, and the code tells a listener which it was.
    // An ordinary line therefore has to reset the 6 to 0.
    EXPECT_EQ(app.nChatFailCode, 0);
    EXPECT_EQ(app.nChatUserID, 31);
    EXPECT_EQ(app.strChatMsg, "hi");
    EXPECT_EQ(chats, 2);
}

}  // namespace

// Follows a hand-play reply from the dispatcher on to the table messages, and checks that the
// table's disconnected flag stops it on the way.
TEST(HandPlayReplies, ReachTheTableMessagesUnlessTheTableIsDisconnected) {
    CGameApp& app = *CGameApp::Inst();
    CMsgHandler handler;
    app.nChairID = 1;
    std::vector<int> bankers;
    app.ListenEvent(llEvt_ShowBanker,
                    [&](engine::CustomEvent* e) { bankers.push_back(*static_cast<std::int8_t*>(e->data())); });
    body::Writer dice;
    dice.u8(3).u32(2).u32(5);
    Pack pack = dice.pack(ToWire(MsgId::GC_MAHJ_DICE));
    handler.MsgProc(pack);
    ASSERT_EQ(bankers, std::vector<int>{2});  // server chair 3 is the seat opposite chair 1

    CGameData::GetInst()->setDiscntState(true);
    // The same body packed again, so that only the flag differs between the two runs.
    Pack dropped = dice.pack(ToWire(MsgId::GC_MAHJ_DICE));
    handler.MsgProc(dropped);
    EXPECT_EQ(bankers.size(), 1u);
    // Takes the disconnected flag away together with the table data.
    CGameData::DestroyInst();
    engine::FramePool::drain();
}
