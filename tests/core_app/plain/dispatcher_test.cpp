// The receive queue as the main loop sees it: one message a frame, only while messages may be handled.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_app.h"
#include "core_app/body_writer.h"
#include "engine/base/object.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "net/msg_handler.h"
#include "protocol/msg_catalogue.h"

namespace {

using protocol::MsgId;
using protocol::ToWire;

// The handler under test is the fixture's own, driven by hand with no sockets, while its effects
// are read from the shared CGameApp instance.
class Dispatcher : public ::testing::Test {
protected:
    // The app outlives a test, and the first test leaves bNetClosed true; without this reset,
    // messages arriving in a later test would be dropped.
    void SetUp() override { app.bNetClosed = false; }
    void TearDown() override { engine::FramePool::drain(); }

    /// What a network thread hands over: the header and the body as one run of bytes.
    void arrive(MsgId id, const body::Writer& w) {
        Pack pack = w.pack(ToWire(id));
        handler.OnRecv(pack.Bytes(), static_cast<std::uint32_t>(pack.Size()));
    }

    CGameApp& app = *CGameApp::Inst();
    CMsgHandler handler;
};

TEST_F(Dispatcher, OneMessageAFrameInArrivalOrderAndOnlyWhenReady) {
    for (std::uint32_t code : {1u, 2u, 3u}) {
        body::Writer w;
        w.u32(code);
        arrive(MsgId::GC_CHAT_FAIL, w);
    }
    const std::uint8_t shortMessage[5] = {};
    handler.OnRecv(shortMessage, sizeof shortMessage);  // shorter than a header: dropped

    // Had this frame taken a message, the code would be 1 here and the frames below would see 2,
    // 3, 3, 3.
    handler.update(1.0f / 60);
    EXPECT_EQ(app.nChatFailCode, 0) << "a scene change is under way";
    app.setMsgProcReady(true);
    std::vector<int> seen;
    // Four frames for three messages: the last one finds the queue empty and leaves the code at 3.
    for (int frame = 0; frame < 4; ++frame) {
        handler.update(1.0f / 60);
        seen.push_back(app.nChatFailCode);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_FALSE(handler.HasWaitingMessage());

    // Once the net is closed a message is refused on arrival, not held back until later.
    app.bNetClosed = true;
    body::Writer late;
    late.u32(9);
    arrive(MsgId::GC_CHAT_FAIL, late);
    EXPECT_FALSE(handler.HasWaitingMessage());
}

TEST_F(Dispatcher, AFailedConnectTellsWhichServerByTheLoginState) {
    struct Case {
        ELoginState state;
        std::string text;
    };
    const Case cases[] = {{LoginState_ConnectToLogin, "连接登陆服务器失败"},
                          {LoginState_ConnectToLobby, "连接大厅服务器失败"},
                          {LoginState_ConnectToGame, "连接游戏服务器失败"},
                          {LoginState_InRoom, "连接游戏服务器失败"}};
    std::vector<std::string> texts;
    app.ListenEvent(llEvt_Error, [&](engine::CustomEvent* e) { texts.emplace_back(static_cast<char*>(e->data())); });
    app.setMsgProcReady(true);
    for (const Case& c : cases) {
        app.eLoginState = c.state;
        // The client is null and the error is the same each time, so only eLoginState can select
        // the text.
        handler.OnConnect("refused", 111, nullptr);
        handler.update(0);
        EXPECT_EQ(app.eLoginState, c.state);
    }
    // This has to stop the test on a mismatch, since the loop indexes cases by the number of texts
    // heard.
    ASSERT_EQ(texts.size(), std::size(cases));
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], cases[i].text);
}

TEST_F(Dispatcher, ConnectingForRegistrationStartsNoLoginStep) {
    app.setMsgProcReady(true);
    app.eLoginState = LoginState_ReadyToReg;
    int heard = 0;
    app.ListenEvent(llEvt_ConnectToLoginServ, [&](engine::CustomEvent*) { ++heard; });
    // An empty error text reports a successful connect, unlike "refused" with 111 above.
    handler.OnConnect("", 0, nullptr);
    handler.update(0);
    EXPECT_EQ(app.eLoginState, LoginState_ReadyToReg);
    EXPECT_EQ(heard, 0);
}

TEST_F(Dispatcher, OnTheLobbySceneALostGameConnectionReturnsToTheLobbyStateAndALostLobbyEndsTheSession) {
    engine::Scene* lobby = engine::Scene::create();
    lobby->setTag(2);
    engine::Director::instance().runWithScene(lobby);
    engine::Director::instance().step(0);
    app.setMsgProcReady(true);
    app.eLoginState = LoginState_InRoom;
    // Indexing inserts an empty table 1, so the map's size shows whether a disconnect cleared the
    // tables: still 1 after the first, 0 after the second.
    app.mapTables[1];
    // A null client is handled here as the game connection.
    handler.OnDisConnect("reset", 104, nullptr);
    handler.update(0);
    EXPECT_EQ(app.eLoginState, LoginState_InLobby);
    EXPECT_EQ(app.mapTables.size(), 1u);

    handler.Init();
    // A null login client would repeat the game case above instead of testing the loss of the
    // lobby.
    ASSERT_NE(handler.LoginClient(), nullptr);
    handler.OnDisConnect("reset", 104, handler.LoginClient());
    handler.update(0);
    EXPECT_EQ(app.eLoginState, LoginState_Idle);
    EXPECT_TRUE(app.mapTables.empty());
    handler.Destroy();
}

}  // namespace
