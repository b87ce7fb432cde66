#include <gtest/gtest.h>

#include "../wire/hex.h"
#include "protocol/game_records.h"
#include "protocol/lobby_records.h"
#include "protocol/local_records.h"
#include "protocol/login_records.h"
#include "protocol/msg_catalogue.h"

namespace {

CBuffer bufferOf(std::string_view hex) {
    CBuffer buffer;
    const auto bytes = fromHex(hex);
    buffer.AddToBuf(bytes.data(), static_cast<int>(bytes.size()));
    return buffer;
}

// Expected bytes may be spaced out field by field.
std::string hex(std::string_view spaced) {
    return toHex(fromHex(spaced));
}

std::string written(const CBuffer& buffer) {
    return toHex(buffer.Data(), static_cast<std::size_t>(buffer.UnreadLength()));
}

TEST(Records, LoginReplyFromItsFieldTable) {
    CBuffer buffer = bufferOf(
        "05000000"                 // nResult 5: a failure still fills every field
        "28270000"                 // nUserID 10024
        "0300 736573"              // strSession "ses"
        "01000000"                 // nLobbyParam
        "0900 31302e302e302e3130"  // strLobbyAddr "10.0.0.10"
        "401f"                     // wLobbyPort 8000
        "0000"                     // strExtra1
        "02000000"                 // nExtra2
        "0100 78"                  // strExtra3 "x"
        "03000000"                 // nExtra4
        "ff"                       // byExtra5
        "feffffffffffffff");       // llExtra6 -2
    Varnesk::LC_LOGIN_ACK ack;
    buffer >> ack;
    EXPECT_EQ(ack.nResult, 5);
    EXPECT_EQ(ack.nUserID, 10024u);
    EXPECT_EQ(ack.strSession, "ses");
    EXPECT_EQ(ack.strLobbyAddr, "10.0.0.10");
    EXPECT_EQ(ack.wLobbyPort, 8000);
    EXPECT_EQ(ack.strExtra3, "x");
    EXPECT_EQ(ack.nExtra4, 3u);
    EXPECT_EQ(ack.byExtra5, 0xff);
    EXPECT_EQ(ack.llExtra6, -2);
    EXPECT_EQ(buffer.UnreadLength(), 0);

    // The visitor reply shares the first ten fields and ends with its own word.
    CBuffer trail = bufferOf("00000000 01000000 0000 00000000 0000 0100 0000 00000000 0000 00000000 07000000");
    Varnesk::LC_TRAIL_LOGIN_ACK visitor;
    trail >> visitor;
    EXPECT_EQ(visitor.nUserID, 1u);
    EXPECT_EQ(visitor.wLobbyPort, 1);
    EXPECT_EQ(visitor.nTrailParam, 7u);
}

TEST(Records, RequestsAreWrittenInFieldOrder) {
    Varnesk::CL_REG_REQ registration;
    registration.strAccount = "m138";
    registration.strNickName = "ab";
    registration.strPwdDigest = "d";
    registration.strPhone = "138";
    CBuffer reg;
    reg << registration;
    EXPECT_EQ(written(reg), hex("0400 6d313338"  // account
                                "0200 6162"      // nickname
                                "0100 64"        // digest
                                "0000 0000"      // two empty texts
                                "0300 313338"    // phone
                                "0000 0000"      // two empty texts
                                "00"             // byParam5
                                "0100"           // wParam6
                                "0000 0000"      // two empty texts
                                "01"));          // byParam9

    Varnesk::CG_LOGIN_REQ game;
    game.byRoomID = 3;
    game.strSession = "s";
    CBuffer login;
    login << game;
    EXPECT_EQ(written(login), hex("03"
                                  "0100 73"
                                  "0000"));

    Varnesk::CS_USERLOGIN_REQ lobby;
    lobby.nUserID = 0x01020304;
    lobby.strSession = "k";
    CBuffer lobbyLogin;
    lobbyLogin << lobby;
    EXPECT_EQ(written(lobbyLogin), hex("04030201"
                                       "0100 6b"
                                       "0000"
                                       "0000"));
}

TEST(Records, GameServerListAndItsShortReads) {
    // A body that ends after the port: the rest keeps its defaults.
    CBuffer cut = bufferOf("31302e302e302e3100000000000000 00 5000");
    Varnesk::GameTotalInfo partial;
    cut >> partial;
    EXPECT_EQ(partial.ServerIP(), "10.0.0.1");
    EXPECT_EQ(partial.wServerPort, 80);
    EXPECT_EQ(partial.nServerID, 0u);
    EXPECT_EQ(partial.gameInfo.wGameID, 1);
    EXPECT_EQ(partial.gameInfo.wTableCount, 60);
    EXPECT_TRUE(partial.vecRooms.empty());

    CBuffer full = bufferOf(
        "3132332e3132332e3132332e31323334"        // 16 address bytes without a NUL
        "5000 09000000 00000000"                  // port, server id, parameter
        "0200 01000000 0000 0000 0200 c4e3 0000"  // game id 2, type 1, texts, channel name
        "fa00 1000 0400 01"                       // 250, 16 tables, 4, 1
        "6400000000000000 00000000 00"            // base score 100
        "ffff"                                    // sort order -1
        "00000000 00000000 00000000 0000 0000"
        "0200"  // two rooms, in message order
        "fe 0100 41 0a000000"
        "01 0000 00000000");
    std::vector<Varnesk::GameTotalInfo> list;
    CBuffer listBuffer = bufferOf("0100");
    listBuffer.AddToBuf(full.Data(), full.UnreadLength());
    listBuffer >> list;
    ASSERT_EQ(list.size(), 1u);
    const auto& server = list[0];
    EXPECT_EQ(server.ServerIP(), "123.123.123.1234");
    EXPECT_EQ(server.nServerID, 9u);
    EXPECT_EQ(server.gameInfo.wGameID, 2);
    EXPECT_EQ(server.gameInfo.strChannelName, "\xc4\xe3");
    EXPECT_EQ(server.gameInfo.wTableCount, 16);
    EXPECT_EQ(server.gameInfo.llBaseScore, 100);
    EXPECT_EQ(server.gameInfo.nSortOrder, -1);
    ASSERT_EQ(server.vecRooms.size(), 2u);
    EXPECT_EQ(server.vecRooms[0].byRoomID, -2);
    EXPECT_EQ(server.vecRooms[0].strRoomName, "A");
    EXPECT_EQ(server.vecRooms[0].nUserCount, 10u);
    EXPECT_EQ(server.vecRooms[1].byRoomID, 1);
    EXPECT_EQ(listBuffer.UnreadLength(), 0);
}

TEST(Records, GameUsersAndTheFlagByteRule) {
    CBuffer buffer = bufferOf(
        "0100"                                                           // one user
        "e8030000 00000000 00000000 0300 01"                             // id 1000, head 3, sex 1
        "00000000 00000000 10270000 83"                                  // VIP expiry 10000, level 3 expired
        "00000000 80 6400000000000000 0200 c4e3"                         // flag 0x80, gold 100, nickname
        "05000000 07 02 0a000000 01000000 02000000 03000000 00000000");  // playing at table 7, chair 2
    std::vector<Varnesk::stGameUser> users;
    buffer >> users;
    ASSERT_EQ(users.size(), 1u);
    const Varnesk::stGameUser& read = users[0];
    EXPECT_EQ(read.nUserID, 1000u);
    EXPECT_EQ(read.byVipLevel, 0x83);
    EXPECT_EQ(read.llGold, 100);
    EXPECT_EQ(read.strNickName, "\xc4\xe3");
    EXPECT_EQ(read.nStatus, Varnesk::UserStatus_Playing);
    EXPECT_EQ(read.byTableID, 7);
    EXPECT_EQ(read.byChairID, 2);
    EXPECT_EQ(read.nDrawCount, 3u);

    Varnesk::stGameUser stored;
    stored = read;
    EXPECT_EQ(stored.byParam4, 0);
    EXPECT_EQ(stored.nUserID, 1000u);
    Varnesk::stGameUser kept = read;
    kept.byParam4 = 0x7f;
    Varnesk::stGameUser copy(kept);
    EXPECT_EQ(copy.byParam4, 0x7f);
}

TEST(Records, OwnAccountRecord) {
    CBuffer buffer = bufferOf(
        "01000000 02000000 03000000 0400 01"      // id, two words, head 4, sex
        "05000000 06000000 07000000 02 08000000"  // VIP block: level 2
        "09000000 02 0a000000 0b"                 // strong box expiry and state, word, flag
        "0c00000000000000 0d00000000000000"       // gold, strong-box gold
        "0000c03f 01 0100 41");                   // currency 1.5, second password set, nickname
    Varnesk::stLobbyUser user;
    buffer >> user;
    EXPECT_EQ(user.nVipParam3, 8u);
    EXPECT_EQ(user.byCofferState, 2);
    EXPECT_EQ(user.llCofferGold, 13);
    EXPECT_FLOAT_EQ(user.fGoldCurrency, 1.5f);
    EXPECT_EQ(user.bSecPwdSet, 1);
    EXPECT_EQ(user.strNickName, "A");
    EXPECT_EQ(buffer.UnreadLength(), 0);
}

TEST(Records, LocalNotices) {
    Varnesk::CC_CONNECT notice;
    notice.nErrorCode = 111;
    notice.strText = "Ok";
    notice.llConnection = 0x0102030405060708;
    CBuffer buffer;
    buffer << notice;
    EXPECT_EQ(written(buffer), hex("6f000000"
                                   "0200 4f6b"
                                   "0807060504030201"));
    Varnesk::CC_CONNECT read;
    buffer >> read;
    EXPECT_EQ(read.llConnection, notice.llConnection);
    EXPECT_EQ(read.strText, "Ok");
}

TEST(Catalogue, KnowsEveryMessageOnce) {
    using protocol::Direction;
    int sent = 0, received = 0, local = 0;
    for (const auto& info : protocol::kMessages) {
        sent += info.direction == Direction::Send;
        received += info.direction == Direction::Receive;
        local += info.direction == Direction::Local;
    }
    EXPECT_EQ(sent, 56);
    EXPECT_EQ(received, 91);
    EXPECT_EQ(local, 2);

    const auto* gameList = protocol::FindMessage(51035);
    ASSERT_NE(gameList, nullptr);
    EXPECT_EQ(gameList->name, "CS_GAMELIST_REQ");
    EXPECT_EQ(gameList->connection, protocol::Connection::LoginLobby);
    EXPECT_EQ(protocol::FindMessage(protocol::MsgId::CG_LOGIN_REQ)->connection, protocol::Connection::Game);
    EXPECT_EQ(protocol::FindMessage(protocol::MsgId::CS_HEARTBEAT_CHECK)->connection, protocol::Connection::Both);
    EXPECT_EQ(protocol::ToWire(protocol::MsgId::CC_DISCONNECT), 51525u);
    EXPECT_EQ(protocol::FindMessage(40000), nullptr);
}

}  // namespace
