// The dispatcher against servers of the test's own on the loopback interface: the road of a login from the
// login server to the lobby and its heartbeat, a login that follows a refused connect, and one that follows
// starting over.
#include <algorithm>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_app.h"
#include "core/msg_register.h"
#include "core_app/body_writer.h"
#include "engine/base/object.h"
#include "net/msg_handler.h"
#include "protocol/msg_catalogue.h"
#include "wire_threads/loopback.h"

namespace {

using loopback::Bytes;
using protocol::MsgId;
using protocol::ToWire;

// The login request of account 玩家01 with password abc123, as an independent implementation writes it: the
// account in GBK, the salted digest, three empty texts and a zero.
constexpr std::string_view kLoginRequestHex =
    "50c7000000000000000000000000000000000600cde6bcd23031200035323663336333643330303334386562336161303936"
    "6134316265643834393100000000000000000000";

Bytes fromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

Bytes messageOf(MsgId id, const body::Writer& w) {
    const Pack pack = w.pack(ToWire(id));
    return Bytes(pack.Bytes(), pack.Bytes() + pack.Size());
}

std::uint32_t idOf(const Bytes& message) {
    return loopback::numberOf(message);
}

std::uint32_t userIdOf(const Bytes& message) {
    std::uint32_t id = 0;
    std::memcpy(&id, message.data() + Pack::kUserIdOffset, sizeof id);
    return id;
}

Bytes bodyOf(const Bytes& message) {
    return Bytes(message.begin() + Pack::kHeaderSize, message.end());
}

class LoginRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The login data outlives a test, as it outlives a session; each test starts with none.
        app.loginAck = Varnesk::LC_LOGIN_ACK{};
        app.Init();
        app.setMsgProcReady(true);
    }
    void TearDown() override {
        app.Destroy();
        engine::FramePool::drain();
    }

    /// Runs frames until the condition holds, as the frame loop would.
    bool pumpUntil(const std::function<bool()>& condition) {
        return loopback::waitFor([&] {
            app.update(1.0f / 60);
            return condition();
        });
    }

    /// Runs frames while a server step on its own thread completes.
    template <class T>
    T pumpWhile(std::future<T>& step) {
        pumpUntil([&] { return step.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        return step.get();
    }

    CGameApp& app = *CGameApp::Inst();
};

TEST_F(LoginRoad, FromTheLoginServerToTheLobbyAndItsHeartbeat) {
    loopback::Server login;
    loopback::Server lobby;
    app.SetLoginServerAddress("127.0.0.1", login.port());
    app.nGameID = 0x10007;  // only the low 16 bits travel

    const Varnesk::LC_LOGIN_ACK* loginReply = nullptr;
    std::int32_t lobbyResult = -1;
    int connected = 0;
    CMsgRegister& hub = *CMsgRegister::GetInst();
    hub.ListenEvent(EvtConnectToLoginServ, [&](engine::CustomEvent*) { ++connected; });
    hub.ListenEvent(EvtLoginServRlt,
                    [&](engine::CustomEvent* e) { loginReply = static_cast<const Varnesk::LC_LOGIN_ACK*>(e->data()); });
    hub.ListenEvent(EvtLoginLobbyRlt,
                    [&](engine::CustomEvent* e) { lobbyResult = *static_cast<std::int32_t*>(e->data()); });

    app.Login("玩家01", "abc123");
    EXPECT_EQ(app.eLoginState, LoginState_ConnectToLogin);
    auto loginStep = std::async(std::launch::async, [&] {
        login.accept();
        return login.readMessages(1);
    });
    const std::vector<Bytes> request = pumpWhile(loginStep);
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0], fromHex(kLoginRequestHex));
    EXPECT_EQ(app.eLoginState, LoginState_LoginSent);
    EXPECT_EQ(connected, 1);

    body::Writer accepted;
    accepted.i32(0).u32(4242).str("S-1").u32(0).str("127.0.0.1").u16(lobby.port());
    login.write(loopback::frameOf(messageOf(MsgId::LC_LOGIN_ACK, accepted)));
    auto lobbyStep = std::async(std::launch::async, [&] {
        lobby.accept();
        return lobby.readMessages(1);
    });
    const std::vector<Bytes> lobbyLogin = pumpWhile(lobbyStep);
    ASSERT_NE(loginReply, nullptr);
    EXPECT_EQ(app.loginAck.nUserID, 4242u);
    ASSERT_EQ(lobbyLogin.size(), 1u);
    EXPECT_EQ(idOf(lobbyLogin[0]), ToWire(MsgId::CS_USERLOGIN_REQ));
    EXPECT_EQ(userIdOf(lobbyLogin[0]), 4242u);
    body::Writer expectedLogin;
    expectedLogin.u32(4242).str("S-1").str("").str("");
    EXPECT_EQ(bodyOf(lobbyLogin[0]), expectedLogin.bytes);
    EXPECT_EQ(app.eLoginState, LoginState_LobbyLoginSent);

    body::Writer lobbyAccepted;
    lobbyAccepted.i32(0).i32(0);
    lobbyAccepted.u32(4242).u32(0).u32(0).u16(2).u8(1);            // id, parameters, head, sex
    lobbyAccepted.u32(0).u32(0).u32(0).u8(0).u32(0).u32(0).u8(0);  // VIP block, strong box
    lobbyAccepted.u32(0).u8(0).i64(5000).i64(0).u32(0).u8(0);      // game money 5000
    lobbyAccepted.str("\xcd\xe6\xbc\xd2");                         // 玩家 in GBK
    lobby.write(loopback::frameOf(messageOf(MsgId::SC_USERLOGIN_ACK, lobbyAccepted)));
    auto afterLobby = std::async(std::launch::async, [&] { return lobby.readMessages(3); });
    const std::vector<Bytes> next = pumpWhile(afterLobby);
    EXPECT_EQ(lobbyResult, 0);
    EXPECT_EQ(app.lobbyUser.strNickName, "玩家");
    EXPECT_EQ(app.lobbyUser.llGold, 5000);
    EXPECT_EQ(app.eLoginState, LoginState_LobbyLogined);
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(idOf(next[0]), ToWire(MsgId::CS_GET_PHONEBIND_STATE_REQ));  // the hall shows the binding
    EXPECT_TRUE(bodyOf(next[0]).empty());
    EXPECT_EQ(idOf(next[1]), ToWire(MsgId::CS_HEARTBEAT_CHECK));
    EXPECT_TRUE(bodyOf(next[1]).empty());
    EXPECT_EQ(idOf(next[2]), ToWire(MsgId::CS_GAMELIST_REQ));
    EXPECT_EQ(bodyOf(next[2]), (Bytes{0x07, 0x00}));

    lobby.write(loopback::frameOf(messageOf(MsgId::SC_HEARTBEAT, {})));
    auto heartbeat = std::async(std::launch::async, [&] { return lobby.readMessages(1); });
    const std::vector<Bytes> answer = pumpWhile(heartbeat);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(idOf(answer[0]), ToWire(MsgId::CS_HEARTBEAT_CHECK));
    EXPECT_EQ(userIdOf(answer[0]), 4242u);
    EXPECT_TRUE(bodyOf(answer[0]).empty());

    // The second password of the older account page goes out as its plain digest, never as typed.
    const CGameApp::STRegSecPwd form{"abc123", "abc123", "1", "110101", "q", "a"};
    app.SendRegSecPwdReq(form);
    app.SendAlterSecPwdReq(form);
    auto secondPassword = std::async(std::launch::async, [&] { return lobby.readMessages(2); });
    const std::vector<Bytes> forms = pumpWhile(secondPassword);
    ASSERT_EQ(forms.size(), 2u);
    constexpr std::string_view kDigest = "e99a18c428cb38d5f260853678922e03";  // MD5 of abc123
    body::Writer created;
    created.str(kDigest).str("1").str("110101").str("q").str("a");
    EXPECT_EQ(idOf(forms[0]), ToWire(MsgId::CS_CREATE_SEPASSWD));
    EXPECT_EQ(bodyOf(forms[0]), created.bytes);
    body::Writer changed;
    changed.str("").str(kDigest).str("1").str("110101").str("q").str("a");
    EXPECT_EQ(idOf(forms[1]), ToWire(MsgId::CS_CHANGE_SEPWD));
    EXPECT_EQ(bodyOf(forms[1]), changed.bytes);
}

TEST_F(LoginRoad, ALoginAfterARefusedConnectConnectsAgain) {
    std::uint16_t deadPort = 0;
    {
        loopback::Server closed;
        deadPort = closed.port();
    }
    std::vector<std::string> errors;
    app.ListenEvent(llEvt_Error, [&](engine::CustomEvent* e) { errors.emplace_back(static_cast<char*>(e->data())); });
    app.SetLoginServerAddress("127.0.0.1", deadPort);
    app.Login("玩家01", "abc123");
    ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors[0], "连接登陆服务器失败");
    EXPECT_EQ(app.eLoginState, LoginState_ConnectToLogin);

    loopback::Server login;
    app.SetLoginServerAddress("127.0.0.1", login.port());
    app.Login("玩家01", "abc123");
    // The listening socket completes the connection before it is accepted.
    ASSERT_TRUE(pumpUntil([&] { return app.MsgHandler()->GetLoginServerConnected(); }));
    auto step = std::async(std::launch::async, [&] {
        login.accept();
        return login.readMessages(1);
    });
    const std::vector<Bytes> request = pumpWhile(step);
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0], fromHex(kLoginRequestHex));
    EXPECT_EQ(app.eLoginState, LoginState_LoginSent);
}

TEST_F(LoginRoad, IntoAGameServerAndOutWhenConnectionsBreak) {
    // The lobby connection: opened as for a registration, then taken to be logged in.
    loopback::Server lobby;
    app.SetLoginServerAddress("127.0.0.1", lobby.port());
    app.ReadyToReg();
    ASSERT_TRUE(pumpUntil([&] { return app.MsgHandler()->GetLoginServerConnected(); }));
    lobby.accept();
    app.eLoginState = LoginState_InLobby;
    app.loginAck.nUserID = 77;
    app.loginAck.strSession = "G-7";
    app.lobbyUser.nUserID = 77;
    app.lobbyUser.strNickName = "玩家";
    app.nGameID = 7;

    loopback::Server game;
    Varnesk::GameTotalInfo server;
    const std::string address = "127.0.0.1";
    std::copy(address.begin(), address.end(), server.szServerIP.begin());
    server.wServerPort = game.port();
    server.nServerID = 3;
    server.gameInfo.wTableCount = 60;
    server.gameInfo.llBaseScore = 50;
    server.vecRooms.push_back({2, "", 0});
    app.vecGameList.push_back(server);

    app.LoginGame(3, 5);  // no such room
    EXPECT_EQ(app.eLoginState, LoginState_InLobby);
    app.LoginGame(3, 2);
    EXPECT_EQ(app.eLoginState, LoginState_ConnectToGame);
    auto gameLogin = std::async(std::launch::async, [&] {
        game.accept();
        return game.readMessages(1);
    });
    const std::vector<Bytes> login = pumpWhile(gameLogin);
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(idOf(login[0]), ToWire(MsgId::CG_LOGIN_REQ));
    EXPECT_EQ(userIdOf(login[0]), 77u);
    body::Writer expectedLogin;
    expectedLogin.u8(2).str("G-7").str("");
    EXPECT_EQ(bodyOf(login[0]), expectedLogin.bytes);
    EXPECT_EQ(app.eLoginState, LoginState_GameLoginSent);

    std::int32_t result = -1;
    app.ListenEvent(llEvt_LoginGameRlt,
                    [&](engine::CustomEvent* e) { result = *static_cast<std::int32_t*>(e->data()); });
    body::Writer accepted;
    accepted.i32(0).i32(77);
    accepted.u32(2).u8(255).u8(255).u32(0).u32(4).u32(1).u32(0).u32(0);  // game part: standing, 4 wins, 1 loss
    accepted.u32(3).u8(2);
    game.write(loopback::frameOf(messageOf(MsgId::GC_LOGIN_ACK, accepted)));
    auto afterLogin = std::async(std::launch::async, [&] { return game.readMessages(2); });
    const std::vector<Bytes> onGame = pumpWhile(afterLogin);
    auto listAgain = std::async(std::launch::async, [&] { return lobby.readMessages(1); });
    const std::vector<Bytes> onLobby = pumpWhile(listAgain);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(onGame.size(), 2u);
    EXPECT_EQ(idOf(onGame[0]), ToWire(MsgId::CG_TABLEINFO_REQ));
    body::Writer firstBatch;
    firstBatch.u32(0).u32(17);
    EXPECT_EQ(bodyOf(onGame[0]), firstBatch.bytes);
    EXPECT_EQ(idOf(onGame[1]), ToWire(MsgId::CS_HEARTBEAT_CHECK));
    ASSERT_EQ(onLobby.size(), 1u);
    EXPECT_EQ(idOf(onLobby[0]), ToWire(MsgId::CS_GAMELIST_REQ));
    EXPECT_EQ(app.eLoginState, LoginState_TableInfoReq);
    EXPECT_EQ(app.getnDifen(), 50);
    ASSERT_NE(app.GetMyGameUser(), nullptr);
    EXPECT_EQ(app.GetMyGameUser()->strNickName, "玩家");
    EXPECT_EQ(app.GetMyGameUser()->nWinCount, 4u);

    // Past the game login, the servers' heartbeat is answered on both connections.
    game.write(loopback::frameOf(messageOf(MsgId::SC_HEARTBEAT, {})));
    auto gameBeat = std::async(std::launch::async, [&] { return game.readMessages(1); });
    auto lobbyBeat = std::async(std::launch::async, [&] { return lobby.readMessages(1); });
    const std::vector<Bytes> onGameBeat = pumpWhile(gameBeat);
    const std::vector<Bytes> onLobbyBeat = pumpWhile(lobbyBeat);
    ASSERT_EQ(onGameBeat.size(), 1u);
    ASSERT_EQ(onLobbyBeat.size(), 1u);
    EXPECT_EQ(idOf(onGameBeat[0]), ToWire(MsgId::CS_HEARTBEAT_CHECK));
    EXPECT_EQ(idOf(onLobbyBeat[0]), ToWire(MsgId::CS_HEARTBEAT_CHECK));

    // A lost game connection starts the tables over; a lost lobby connection starts the login over.
    ASSERT_EQ(app.nTableInfoCursor, 18u);
    game.reset();
    EXPECT_TRUE(pumpUntil([&] { return app.nTableInfoCursor == 0; }));
    EXPECT_EQ(app.eLoginState, LoginState_TableInfoReq);
    // What the server sent just before it broke the connection is still handled.
    body::Writer lastWord;
    lastWord.u32(4);
    lobby.write(loopback::frameOf(messageOf(MsgId::GC_CHAT_FAIL, lastWord)));
    lobby.close();
    EXPECT_TRUE(pumpUntil([&] { return app.eLoginState == LoginState_Idle; }));
    EXPECT_TRUE(pumpUntil([&] { return app.nChatFailCode == CGameApp::ChatResult_PrestigeLess; }));
    EXPECT_TRUE(app.vecGameList.empty());
    EXPECT_TRUE(app.mapRoomUsers.empty());
}

TEST_F(LoginRoad, StartingOverLeavesTheOldSessionsWaitingMessagesBehind) {
    // A connection taken to be the lobby's, whose game list and room list wait in the queue while a scene change
    // is under way.
    loopback::Server lobby;
    app.SetLoginServerAddress("127.0.0.1", lobby.port());
    app.Login("玩家01", "abc123");
    ASSERT_TRUE(pumpUntil([&] { return app.eLoginState == LoginState_LoginSent; }));
    lobby.accept();
    app.eLoginState = LoginState_InLobby;
    app.setMsgProcReady(false);
    body::Writer oneServer;
    oneServer.i16(1);
    body::Writer noRoomUsers;
    noRoomUsers.u8(255).i16(0);
    Bytes frames = loopback::frameOf(messageOf(MsgId::SC_GAMELIST_ACK, oneServer));
    const Bytes second = loopback::frameOf(messageOf(MsgId::GC_ROOM_USERLIST, noRoomUsers));
    frames.insert(frames.end(), second.begin(), second.end());
    lobby.write(frames);
    ASSERT_TRUE(loopback::waitFor([&] { return app.MsgHandler()->HasWaitingMessage(); }));

    // The player starts over and logs in at once: the old lobby's list neither fills the new session's game list
    // nor takes the login for one that has reached the lobby, so the login goes out once connected.
    app.Relogin();
    loopback::Server login;
    app.SetLoginServerAddress("127.0.0.1", login.port());
    app.Login("玩家01", "abc123");
    app.setMsgProcReady(true);
    ASSERT_TRUE(pumpUntil([&] { return app.eLoginState == LoginState_LoginSent; })) << app.eLoginState;
    EXPECT_TRUE(app.vecGameList.empty());
    login.accept();
    const std::vector<Bytes> request = login.readMessages(1);
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(idOf(request[0]), ToWire(MsgId::CL_LOGIN_REQ));
    EXPECT_EQ(bodyOf(request[0]), bodyOf(fromHex(kLoginRequestHex)));

    // A second connect that the client refuses at once leaves the connection that is up as it was.
    CMsgHandler& handler = *app.MsgHandler();
    EXPECT_EQ(handler.ConnectToServ(*handler.LoginClient(), "127.0.0.1", login.port()), "already connected!");
    body::Writer refused;
    refused.i32(3);
    login.write(loopback::frameOf(messageOf(MsgId::LC_LOGIN_ACK, refused)));
    EXPECT_TRUE(pumpUntil([&] { return app.eLoginState == LoginState_Idle; })) << app.eLoginState;
}

}  // namespace
