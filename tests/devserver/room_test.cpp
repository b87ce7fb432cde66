// The game server's rooms: the game login, the table lists with their computer players, sitting down, the quick
// seat, leaving, and what the others in the room hear of it.

#include "server_fixture.h"

namespace devserver_test {
namespace {

using devserver::Outgoing;
using devserver::readField;

// The room the tests enter, and also the one the quick join is expected to name. The login request
// carries the id unsigned, hence the casts where it is built.
constexpr std::int8_t kRoom = 1;

class RoomTest : public ServerTest {
protected:
    void SetUp() override { startServer(); }

    // The two halves of one batch: who sits at the tables and the state of each table.
    struct Tables {
        std::vector<Varnesk::stGameUser> users;
        std::vector<Varnesk::stTableStaus> states;
    };
    // The second number is an offset from the first table, not a count, and the last table is
    // included: 0 and 17 ask for tables 0 to 17, which is 18 tables. The answer comes as two
    // messages, first the users and then the states.
    Tables tables(WireTestClient& game, std::uint32_t first, std::uint32_t lastOffset) {
        game.send(Outgoing(MsgId::CG_TABLEINFO_REQ).add(first).add(lastOffset));
        Tables result;
        std::uint8_t roomId = 0;
        if (auto users = game.waitFor(MsgId::GC_ROOM_USERLIST)) {
            readField(*users, roomId);
            readField(*users, result.users);
        }
        // Without a user list the id stays 0 and this check fails, so a missing reply does not
        // pass for an empty batch.
        EXPECT_EQ(roomId, kRoom);
        if (auto states = game.waitFor(MsgId::GC_TABLE_STATSLIST)) readField(*states, result.states);
        return result;
    }

    /// The enter-table result, and the table's users when seated.
    std::pair<std::int32_t, std::vector<Varnesk::stGameUser>> seatReply(WireTestClient& game) {
        std::vector<Varnesk::stGameUser> users;
        std::int32_t result = -1;
        auto ack = game.waitFor(MsgId::GC_ENTER_TABLE_ACK);
        if (ack) readField(*ack, result);
        // The user list is awaited only after a success; a refused client is not expected to get
        // one. A result of -1 means that no answer came at all.
        if (result == 0) {
            if (auto list = game.waitFor(MsgId::GC_TABLE_USERLIST)) readField(*list, users);
        }
        return {result, users};
    }
};

TEST_F(RoomTest, TheGameLoginChecksTheSessionAndTheRoom) {
    ASSERT_EQ(registerByName("hank", "Hank01", "pass12"), 0);
    const Varnesk::LC_LOGIN_ACK ack = login("hank", digestOf("pass12"));
    Varnesk::LC_LOGIN_ACK forged = ack;
    forged.strSession = std::string(32, '0');

    WireTestClient refused;
    EXPECT_EQ(enterRoom(refused, forged, kRoom), 3);
    WireTestClient unknownRoom;
    // The session is genuine here, so the room number is the only thing wrong, yet the result is
    // the same 3 as for a bad session.
    EXPECT_EQ(enterRoom(unknownRoom, ack, 99), 3);

    // Logs in step by step because enterRoom reads only the result, while this test checks the
    // other fields of the reply too.
    WireTestClient game;
    ASSERT_TRUE(game.connect(ports().game));
    game.userId = ack.nUserID;
    game.send(
        Outgoing(MsgId::CG_LOGIN_REQ).add(Varnesk::CG_LOGIN_REQ{static_cast<std::uint8_t>(kRoom), ack.strSession}));
    auto reply = game.waitFor(MsgId::GC_LOGIN_ACK);
    ASSERT_TRUE(reply);
    std::int32_t result = -1, userId = 0;
    Varnesk::stGameData data;
    std::uint32_t serverId = 0;
    std::uint8_t roomId = 0;
    readField(*reply, result);
    readField(*reply, userId);
    readField(*reply, data);
    readField(*reply, serverId);
    readField(*reply, roomId);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(userId), ack.nUserID);
    // Statuses up to this constant mean that the player has no seat. The table list test relies on
    // the other side of it: everybody listed at a table lies above.
    EXPECT_LE(data.nStatus, Varnesk::kLastStatusWithoutSeat) << "he enters standing";
    EXPECT_EQ(serverId, 101U);
    EXPECT_EQ(roomId, kRoom);
}

TEST_F(RoomTest, TableListsComeInTheBatchesAskedFor) {
    WireTestClient game;
    playerInRoom(game, "ivan", kRoom);
    const Tables firstBatch = tables(game, 0, 17);
    ASSERT_EQ(firstBatch.states.size(), 18U);
    EXPECT_EQ(firstBatch.states.front().byTableID, 0);
    EXPECT_EQ(firstBatch.states.back().byTableID, 17);
    int atFirstTable = 0;
    for (const Varnesk::stGameUser& user : firstBatch.users) {
        EXPECT_LT(user.byTableID, 18);
        EXPECT_LT(user.byChairID, 4);
        EXPECT_GT(user.nStatus, Varnesk::kLastStatusWithoutSeat);
        EXPECT_FALSE(user.strNickName.empty());
        // The comparison adds 1 for each user at table 0. Three of the four chairs there are
        // taken.
        atFirstTable += user.byTableID == 0;
    }
    EXPECT_EQ(atFirstTable, 3) << "the first table waits for one more player";

    const Tables lastBatch = tables(game, 18, 17);  // the room has 30 tables: the batch stops at the last
    // Tables 18 to 35 were asked for, but ids end at 29, which leaves 12.
    ASSERT_EQ(lastBatch.states.size(), 12U);
    EXPECT_EQ(lastBatch.states.back().byTableID, 29);
}

TEST_F(RoomTest, SittingDownTakesAFreeSeatAndTheRoomHearsOfIt) {
    // The watcher enters the room first, so that it is there to hear what the player does.
    WireTestClient watcher;
    const Varnesk::LC_LOGIN_ACK watcherAck = playerInRoom(watcher, "judy", kRoom);
    WireTestClient player;
    const Varnesk::LC_LOGIN_ACK playerAck = playerInRoom(player, "kate", kRoom);

    // A chair of the first table is a computer player's.
    const Tables first = tables(player, 0, 0);
    // Ends the test on an empty list, since front needs at least one element.
    ASSERT_FALSE(first.users.empty());
    const Varnesk::stGameUser& computer = first.users.front();
    player.send(Outgoing(MsgId::CG_ENTER_TABLE_REQ).add(computer.byTableID).add(computer.byChairID).add(std::string()));
    // 15 is the answer for a chair that is taken, whether by a computer player as here or by
    // another client as further down.
    EXPECT_EQ(seatReply(player).first, 15);

    const std::uint8_t table = 29, chair = 2;
    player.send(Outgoing(MsgId::CG_ENTER_TABLE_REQ).add(table).add(chair).add(std::string()));
    const auto [result, users] = seatReply(player);
    ASSERT_EQ(result, 0);
    // The list holds everyone at the table in no promised order, so the player is looked up by his
    // id.
    const auto self = std::find_if(users.begin(), users.end(),
                                   [&](const Varnesk::stGameUser& user) { return user.nUserID == playerAck.nUserID; });
    ASSERT_NE(self, users.end());
    EXPECT_EQ(self->byTableID, table);
    EXPECT_EQ(self->byChairID, chair);

    // The player got an acknowledgement, while the others in the room get this separate message.
    // The game data is read only to reach the table number behind it.
    auto entered = watcher.waitFor(MsgId::GC_ENTER_TABLE);
    ASSERT_TRUE(entered);
    Varnesk::stUserData user;
    Varnesk::stGameData data;
    std::uint8_t enteredTable = 0;
    readField(*entered, user);
    readField(*entered, data);
    readField(*entered, enteredTable);
    EXPECT_EQ(user.nUserID, playerAck.nUserID);
    EXPECT_EQ(enteredTable, table);

    // The same seat is now refused to the watcher.
    watcher.send(Outgoing(MsgId::CG_ENTER_TABLE_REQ).add(table).add(chair).add(std::string()));
    EXPECT_EQ(seatReply(watcher).first, 15);

    player.send(Outgoing(MsgId::CG_LEAVE_TABLE_REQ));
    // The one who leaves gets the same message as those who stay, so both connections are checked.
    for (WireTestClient* client : {&player, &watcher}) {
        auto left = client->waitFor(MsgId::GC_LEAVE_TABLE);
        ASSERT_TRUE(left);
        std::uint32_t leaver = 0;
        readField(*left, leaver);
        EXPECT_EQ(leaver, playerAck.nUserID);
    }
    // This repeats the request that was refused before the player left.
    watcher.send(Outgoing(MsgId::CG_ENTER_TABLE_REQ).add(table).add(chair).add(std::string()));
    EXPECT_EQ(seatReply(watcher).first, 0) << "the seat is free again";
    (void)watcherAck;
}

TEST_F(RoomTest, QuickSeatJoinsTheFullestTable) {
    WireTestClient player;
    playerInRoom(player, "liam", kRoom);
    // The request names no table. The player must land at table 0, where three computer players
    // leave one chair open.
    player.send(Outgoing(MsgId::CG_SHORTCUT_GAME_REQ));
    const auto [result, users] = seatReply(player);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(users.size(), 4U) << "three computer players and him";
    for (const Varnesk::stGameUser& user : users)
        EXPECT_EQ(user.byTableID, 0);
}

TEST_F(RoomTest, QuickJoinFromTheLobbyNamesARoomToLogInTo) {
    WireTestClient game;
    ASSERT_TRUE(game.connect(ports().game));
    // No game login comes before this request: the reply tells the client which room to log in to.
    game.send(Outgoing(MsgId::CG_FASTJOIN_GAME_REQ));
    auto reply = game.waitFor(MsgId::GC_FASTJOIN_GAME_ACK);
    ASSERT_TRUE(reply);
    std::uint8_t roomId = 0;
    // Starts at a value other than success, so a reply without this field could not pass.
    std::uint32_t result = 99;
    readField(*reply, roomId);
    readField(*reply, result);
    EXPECT_EQ(result, 0U);
    EXPECT_EQ(roomId, kRoom);
}

TEST_F(RoomTest, ALostConnectionFreesTheSeat) {
    WireTestClient watcher;
    playerInRoom(watcher, "mona", kRoom);
    // Kept outside the block because the player's client no longer exists when the id is compared.
    std::uint32_t leaverId = 0;
    {
        // The end of the block destroys the client while it is seated and without a leave request.
        // The server has to notice the lost connection itself and send the room the same message
        // as for an ordinary leave.
        WireTestClient player;
        leaverId = playerInRoom(player, "nick", kRoom).nUserID;
        player.send(Outgoing(MsgId::CG_ENTER_TABLE_REQ).add(std::uint8_t{20}).add(std::uint8_t{0}).add(std::string()));
        ASSERT_EQ(seatReply(player).first, 0);
    }
    auto left = watcher.waitFor(MsgId::GC_LEAVE_TABLE);
    ASSERT_TRUE(left);
    std::uint32_t leaver = 0;
    readField(*left, leaver);
    EXPECT_EQ(leaver, leaverId);
}

}  // namespace
}  // namespace devserver_test
