// The lobby: its session check, the second login that takes the first one's place, the game list with the bulletins
// that follow it, and the heartbeat.

#include <fstream>
#include <set>

#include "account_store.h"
#include "bulletin_service.h"
#include "protocol/living_records.h"
#include "server_fixture.h"

namespace devserver_test {
namespace {

using devserver::Outgoing;
using devserver::readField;

// Every test begins with a running server that knows the account frank. The account lives in the
// data directory, so a test may replace the server with one on other options and still log in as
// frank.
class LobbyTest : public ServerTest {
protected:
    void SetUp() override {
        startServer();
        ASSERT_EQ(registerByName("frank", "Frank1", "pass12"), 0);
    }

    // Asks on a lobby connection that has already logged in. A missing reply and a list without
    // servers both come back as an empty vector, so callers check for emptiness themselves.
    std::vector<Varnesk::GameTotalInfo> gameList(WireTestClient& lobby) {
        lobby.send(Outgoing(MsgId::CS_GAMELIST_REQ).add(std::uint16_t{1001}));
        std::vector<Varnesk::GameTotalInfo> servers;
        if (auto reply = lobby.waitFor(MsgId::SC_GAMELIST_ACK)) readField(*reply, servers);
        return servers;
    }
};

TEST_F(LobbyTest, TheLobbyTakesOnlyTheNewestSession) {
    const Varnesk::LC_LOGIN_ACK first = login("frank", digestOf("pass12"));
    Varnesk::LC_LOGIN_ACK forged = first;
    // Changes one character and keeps the length: a leading 'a' becomes 'b', anything else becomes
    // 'a', so the forged session differs from the real one whatever the server drew.
    forged.strSession[0] = forged.strSession[0] == 'a' ? 'b' : 'a';
    WireTestClient forgedLobby;
    EXPECT_EQ(enterLobby(forgedLobby, forged).result, 4);

    // The first session has not entered the lobby yet, so the refusal below can only come from
    // this newer login taking its place.
    const Varnesk::LC_LOGIN_ACK second = login("frank", digestOf("pass12"));
    EXPECT_NE(second.strSession, first.strSession);
    WireTestClient staleLobby;
    EXPECT_EQ(enterLobby(staleLobby, first).result, 4) << "a new login ends the old session";

    WireTestClient lobby;
    const LobbyLogin entered = enterLobby(lobby, second);
    ASSERT_EQ(entered.result, 0);
    EXPECT_EQ(entered.user.nUserID, second.nUserID);
    EXPECT_EQ(entered.user.strNickName, "Frank1");
    EXPECT_EQ(entered.user.llGold, devserver::AccountStore::kStartingGold);
    EXPECT_FLOAT_EQ(entered.user.fGoldCurrency, devserver::AccountStore::kStartingGoldCurrency);
}

TEST_F(LobbyTest, ASecondLoginTellsTheFirstClientAndStopsServingIt) {
    WireTestClient firstLobby;
    ASSERT_EQ(enterLobby(firstLobby, login("frank", digestOf("pass12"))).result, 0);

    const Varnesk::LC_LOGIN_ACK second = login("frank", digestOf("pass12"));
    // The login alone has to cause this message: no second client has entered the lobby at this
    // point.
    EXPECT_TRUE(firstLobby.waitFor(MsgId::SC_KICKOUT_LOBBY)) << "the old client hears of the other login";
    firstLobby.send(Outgoing(MsgId::CS_GAMELIST_REQ).add(std::uint16_t{1001}));
    // Nothing announces that a reply is withheld, so the test gives it 300 ms to appear.
    EXPECT_FALSE(firstLobby.receives(MsgId::SC_GAMELIST_ACK, std::chrono::milliseconds(300)))
        << "and is served no more";

    WireTestClient secondLobby;
    ASSERT_EQ(enterLobby(secondLobby, second).result, 0);
    EXPECT_FALSE(gameList(secondLobby).empty());
    // A kickout addressed to the user instead of the old connection would turn up here.
    EXPECT_FALSE(secondLobby.receives(MsgId::SC_KICKOUT_LOBBY, std::chrono::milliseconds(100)));
}

TEST_F(LobbyTest, TheGameListNamesTheGameServerAndItsRooms) {
    WireTestClient lobby;
    ASSERT_EQ(enterLobby(lobby, login("frank", digestOf("pass12"))).result, 0);
    const std::vector<Varnesk::GameTotalInfo> servers = gameList(lobby);
    ASSERT_GE(servers.size(), 3U);
    // Declared outside both loops so that ids are compared across servers. With rooms 1 and 2 on
    // one server and 2 on the next, the last insert reports a duplicate and the check fails.
    std::set<int> roomIds;
    for (const Varnesk::GameTotalInfo& server : servers) {
        EXPECT_EQ(server.ServerIP(), "127.0.0.1");
        EXPECT_EQ(server.wServerPort, ports().game);
        EXPECT_EQ(server.gameInfo.wGameID, 1001);
        EXPECT_FALSE(server.gameInfo.strChannelName.empty());
        EXPECT_GT(server.gameInfo.wTableCount, 0);
        ASSERT_FALSE(server.vecRooms.empty());
        for (const Varnesk::RoomInfo& room : server.vecRooms) {
            EXPECT_TRUE(roomIds.insert(room.byRoomID).second) << "room ids are unique across servers";
            EXPECT_GT(room.nUserCount, 0U) << "computer players sit in every room";
        }
    }
    // Names travel in GBK: 免费场 is C3 E2 B7 D1 B3 A1.
    EXPECT_EQ(servers[0].gameInfo.strChannelName, "\xC3\xE2\xB7\xD1\xB3\xA1");
}

TEST_F(LobbyTest, TheGameListIsFollowedByTheWelcomeAndTheGivenBulletinsInOrder) {
    const std::filesystem::path file = m_data / "bulletins.txt";
    {
        // An ofstream creates no directories, so this relies on the server started in SetUp having
        // made m_data. Binary mode keeps each \r\n as written, and the end of the block flushes
        // the file before it is read.
        std::ofstream out(file, std::ios::binary);
        // Five lines go in: a comment, a blank, a coloured text ending in CR LF, an unfinished tag
        // and 2001 letters. Only the third and fourth come out, the third without its CR.
        out << "# hostile markup for the bar\r\n\n<c #FF0000>红</c>\r\n<c\n" << std::string(2001, 'x') << "\n";
    }
    const std::vector<std::string> extra = devserver::readBulletins(file);
    ASSERT_EQ(extra, (std::vector<std::string>{"<c #FF0000>红</c>", "<c"}))
        << "comments, blanks, CRs and overlong lines go";

    // The bulletins are part of the start options, so the server has to be replaced to get them.
    m_server.reset();
    devserver::ServerOptions given = options();
    given.bulletins = extra;
    startServer(given);
    WireTestClient lobby;
    ASSERT_EQ(enterLobby(lobby, login("frank", digestOf("pass12"))).result, 0);
    ASSERT_FALSE(gameList(lobby).empty());
    std::vector<Varnesk::BROADCAST_BULLETIN> received;
    // Two bulletins of the server's own come first, which puts the two given ones at indexes 2 and
    // 3. The assertion inside the loop ends the test on a missing one, so the indexing below stays
    // in range.
    for (int i = 0; i < 4; ++i) {
        auto pack = lobby.waitFor(MsgId::BROADCAST_BULLETIN);
        ASSERT_TRUE(pack) << "bulletin " << i;
        Varnesk::BROADCAST_BULLETIN bulletin;
        pack->buffer >> bulletin;
        received.push_back(bulletin);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(received[static_cast<std::size_t>(i)].nOrderKey, i + 1);
    EXPECT_EQ(received[2].strText, "<c #FF0000>\xBA\xEC</c>") << "sent in GBK";
    EXPECT_EQ(received[3].strText, "<c");
}

TEST_F(LobbyTest, HeartbeatsKeepAnAnsweringClientAndDropASilentOne) {
    m_server.reset();
    devserver::ServerOptions fast = options();
    fast.heartbeat = std::chrono::milliseconds(50);
    startServer(fast);

    // The silent client needs an account of its own, because a second login as frank would kick
    // out the answering client.
    ASSERT_EQ(registerByName("gina", "Gina01", "pass12"), 0);
    WireTestClient answering;
    WireTestClient silent;
    ASSERT_EQ(enterLobby(answering, login("frank", digestOf("pass12"))).result, 0);
    ASSERT_EQ(enterLobby(silent, login("gina", digestOf("pass12"))).result, 0);
    int beats = 0;
    // The zero timeout only polls; the pace comes from waiting for the answering client's next
    // heartbeat. The limit of 100 beats ends the loop if the silent client is never dropped, and
    // the check after it tells the two endings apart.
    while (!silent.waitClosed(std::chrono::milliseconds(0)) && beats < 100) {
        ASSERT_TRUE(answering.waitFor(MsgId::SC_HEARTBEAT)) << "beat " << beats;
        answering.send(Outgoing(MsgId::CS_HEARTBEAT_CHECK));
        ++beats;
    }
    EXPECT_TRUE(silent.waitClosed(std::chrono::milliseconds(0)));
    EXPECT_GE(beats, 3) << "a client may miss a few beats";
    EXPECT_FALSE(answering.waitClosed(std::chrono::milliseconds(0)));
}

}  // namespace
}  // namespace devserver_test
