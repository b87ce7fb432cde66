// The waiting table: its countdowns and leaving paths with the application object seated by hand, and a whole
// walk against a development server in the same process: seated beside its computer players, the frames of all
// four seats, a common phrase and an expression sent through the chat and shown back in the own seat's bubble,
// and the start button, whose ready starts the hand.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "account_store.h"
#include "core/game_app_logic.h"
#include "core/scenes/scene_tags.h"
#include "dev_server.h"
#include "engine/io/http.h"
#include "engine/ui/list_view.h"
#include "hall/lobby/room_scene.h"
#include "net/wire/password_digest.h"
#include "platform/host.h"
#include "platform/recording_host.h"
#include "side_fixture.h"
#include "table/chat/chat_mod.h"
#include "table/chat/chat_schedule.h"
#include "table/players/table_user.h"
#include "table/waiting/game_scene.h"

namespace {

using sidetest::shown;
using sidetest::SideTest;
using sidetest::visible;

// The hand-seated half of the tests: each one places users in the application object itself,
// enters the table through enter(), then moves time with advance() and reads the widgets of the
// scene's layout. No server takes part, so changes that a server would announce are made in
// mapRoomUsers and followed by DispatchEvent.
class WaitingTableTest : public SideTest {
protected:
    // Frame step for the long waits: 20 seconds take 80 steps at this length. Short waits that
    // must end close to a second's edge keep the default step.
    static constexpr float kCoarse = 0.25f;

    void SetUp() override {
        SideTest::SetUp();
        CPopupBox::GetInst().eDirection = CPopupBox::Direction_Hor;
        host = std::make_shared<platform::RecordingHost>();
        platform::installHost(host);
    }
    void TearDown() override {
        // TearDown undoes SetUp in reverse: the schedules and the recording host go first, while
        // the state that SideTest holds is still there.
        CSchedule::GetInst()->RemoveSchedule();
        platform::installHost(nullptr);
        SideTest::TearDown();
    }

    // Null whenever the running scene is of another type, so the same call tells both that the
    // table was reached and that it was left.
    CGameScene* waiting() const { return dynamic_cast<CGameScene*>(engine::Director::instance().runningScene()); }

    /// Enters the waiting table as the room does once a seat is granted.
    CGameScene* enter() {
        app().EnterGame();
        // The scene change needs an unknown number of frames, so this draws until the table runs
        // and stops after 30. On failure the result is null, which callers must assert before
        // using the scene.
        for (int i = 0; i < 30 && !waiting(); ++i)
            drawFrame(kFrame);
        advance(0.5f);  // past the fade
        return waiting();
    }

    std::uint8_t table() const { return static_cast<std::uint8_t>(kTable); }

    std::shared_ptr<platform::RecordingHost> host;
};

TEST_F(WaitingTableTest, NobodyReadyGoesBackToTheRoomAfterTwentyOneSeconds) {
    seat(kOwnId, 0, 1, "我");
    seat(20, 1, 1, "右家");
    CGameScene* scene = enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(shown(scene->GetLayout(), "AtlasLabel_ready_daojishi_self"), "20");
    EXPECT_TRUE(visible(scene->GetLayout(), "Image_tableLogo"));
    EXPECT_EQ(shown(scene->GetLayout(), "TextField_PlayerName1"), "右家");
    shot("waiting_table_alone");
    // The label counts from 20 to 0 and the table still stands at 0. The return to the room comes
    // with the following second, which the fine-stepped 1.3 seconds below cover.
    advance(20.0f, kCoarse);
    EXPECT_EQ(shown(scene->GetLayout(), "AtlasLabel_ready_daojishi_self"), "0");
    EXPECT_EQ(waiting(), scene);
    advance(1.3f);
    EXPECT_EQ(waiting(), nullptr);
    EXPECT_TRUE(dynamic_cast<CRoomScene*>(engine::Director::instance().runningScene()));
}

TEST_F(WaitingTableTest, AnyReadyStopsTheOwnCountdownAndThreeOfFourStartTheTablesCountdown) {
    // Server chairs become seats counted from the own chair: with the player at 2, chair 3 is seat
    // 1, chair 0 is seat 2 and chair 1 is seat 3. That is why chair 0 raises its hand below as
    // seat 2, and why chair 3 owns Image_Ready1.
    seat(kOwnId, 2, 1, "我");
    seat(20, 3, 1, "右家");
    seat(21, 0, Varnesk::UserStatus_Ready, "对家");
    CGameScene* scene = enter();
    ASSERT_NE(scene, nullptr);
    advance(3.0f);
    // The value is remembered instead of being written as a number. The 25 seconds that follow are
    // longer than the 21 after which an unstopped countdown leaves the table, so both the scene
    // and the value prove the stop.
    const int stoppedAt = scene->ReadyCountdown();
    std::int8_t opposite = 2;
    app().DispatchEvent(llEvt_PlayerHandUp, &opposite);
    advance(25.0f, kCoarse);
    EXPECT_EQ(waiting(), scene);
    EXPECT_EQ(scene->ReadyCountdown(), stoppedAt);
    EXPECT_TRUE(visible(scene->GetLayout(), "AtlasLabel_ready_daojishi_self"));

    // Another table's change and a table of three: nothing starts.
    std::uint8_t other = 9;
    app().DispatchEvent(llEvt_UpdateTableUser, &other);
    seat(22, 1, Varnesk::UserStatus_Ready, "左家");
    std::uint8_t own = table();
    // With the left player seated there are four users, but only chairs 0 and 1 are ready. Two
    // ready players are not enough, so the table's label must still read 0 after 1.5 seconds.
    app().DispatchEvent(llEvt_UpdateTableUser, &own);
    advance(1.5f);
    EXPECT_EQ(scene->GetLayout()->findByName("AtlasLabel_jishiqi_num")->inspectText(), "0");

    // Four at the table, three of them ready.
    app().mapRoomUsers[20].nStatus = Varnesk::UserStatus_Ready;
    app().DispatchEvent(llEvt_UpdateTableUser, &own);
    EXPECT_TRUE(visible(scene->GetLayout(), "Image_Ready1"));
    // Three ticks have passed after 3.05 seconds, and 17 remain of 20. The extra 0.05 keeps the
    // check clear of the tick itself. Another 18 seconds overrun the end, and the countdown must
    // rest at 0 instead of going negative.
    advance(3.05f);
    EXPECT_EQ(scene->PublicCountdown(), 17);
    EXPECT_EQ(scene->GetLayout()->findByName("AtlasLabel_jishiqi_num")->inspectText(), "17");
    advance(18.0f, kCoarse);
    EXPECT_EQ(scene->PublicCountdown(), 0);

    // The own ready: the personal label goes and the table's countdown panel comes.
    app().mapRoomUsers[kOwnId].nStatus = Varnesk::UserStatus_Ready;
    // The event carries a seat relative to the player, so the own one is 0 although the server
    // chair is 2.
    std::int8_t self = 0;
    app().DispatchEvent(llEvt_PlayerHandUp, &self);
    EXPECT_TRUE(scene->IsReady());
    EXPECT_FALSE(visible(scene->GetLayout(), "AtlasLabel_ready_daojishi_self"));
    EXPECT_TRUE(visible(scene->GetLayout(), "Panel_Jishiqi"));
    EXPECT_TRUE(visible(scene->GetLayout(), "Panel_ReadyMajiang"));
    EXPECT_FALSE(visible(scene->GetLayout(), "Button_StartGame"));
}

TEST_F(WaitingTableTest, LeavingByTheBackKeyByTheLeaveButtonAndWhenTheServerSeatedUsElsewhere) {
    seat(kOwnId, 0, 1, "我");
    struct Way {
        const char* name;
        std::function<void(CGameScene*)> leave;
    };
    // Each way must end in the room scene. The lambdas that capture nothing can call app() because
    // it needs no fixture object, while tap() is reached through the captured this.
    const Way ways[] = {
        {"back key",
         [](CGameScene*) {
             engine::Director::instance().events().dispatchKey(engine::KeyCode::Back, true);
             engine::Director::instance().events().dispatchKey(engine::KeyCode::Back, false);
         }},
        {"leave button", [this](CGameScene* scene) { tap(scene->GetLayout()->findByName("Button_Ready_Btn_back")); }},
        {"left the table",
         [](CGameScene*) {
             // The flag alone decides here: the update names table 9, which the countdown test
             // treats as another table, and the player must still be taken back to the room.
             app().setbLeaveTable(true);
             std::uint8_t other = 9;
             app().DispatchEvent(llEvt_UpdateTableUser, &other);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Seated afresh on every pass, so that no way out depends on what the one before it did to
        // the user's entry.
        seat(kOwnId, 0, 1, "我");
        CGameScene* scene = enter();
        ASSERT_NE(scene, nullptr);
        way.leave(scene);
        advance(0.5f);
        EXPECT_EQ(waiting(), nullptr);
        EXPECT_TRUE(dynamic_cast<CRoomScene*>(engine::Director::instance().runningScene()));
    }
}

TEST_F(WaitingTableTest, TheMatchRoomsHideTheStartButtonAndABrokenLayoutGivesNoScene) {
    seat(kOwnId, 0, 1, "我");
    CGameAppLogic::Inst()->nRoomMode = RoomMode_WeekMatch;
    CGameScene* scene = enter();
    // The mode lives in a singleton that outlasts this test. It is put back before the assertion,
    // because a failed ASSERT returns at once and would leave the match mode to later tests.
    CGameAppLogic::Inst()->nRoomMode = RoomMode_Normal;
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(visible(scene->GetLayout(), "Button_StartGame"));

    // The replacement layout parses but holds nothing except an empty Panel_Game, so Create() must
    // return null. The waiting table from the first half is still running at this point, so
    // finding the room scene afterwards shows that EnterGame() falls back to it.
    writeAsset("shouyouStart/Game.xml", "<layout><panel name=\"Panel_Game\" width=\"960\" height=\"640\"/></layout>");
    EXPECT_EQ(CGameScene::Create(), nullptr);
    app().EnterGame();
    advance(0.5f);
    EXPECT_TRUE(dynamic_cast<CRoomScene*>(engine::Director::instance().runningScene()));
}

// Against the development server ---------------------------------------------------------------------------

class WaitingTableLive : public WaitingTableTest {
protected:
    void SetUp() override {
        WaitingTableTest::SetUp();
        CGameApp& game = app();
        // The lists, acknowledgement and user are emptied and the login state set to idle, so that
        // what the test later waits for can only come from the server.
        game.vecGameList.clear();
        game.nTableInfoCursor = 0;
        game.loginAck = {};
        game.lobbyUser = {};
        game.eLoginState = LoginState_Idle;
        data = assetFolder() / "data";
        std::string error;
        {
            // The inner block closes the account store before the server starts on the same data
            // folder. The digest must be made from the same password that the test logs in with,
            // and the nickname is stored as GBK although the frame later shows it as UTF-8.
            std::unique_ptr<devserver::AccountStore> store = devserver::AccountStore::open(data, error);
            ASSERT_TRUE(store) << error;
            devserver::Account record;
            record.account = "tableside";
            record.nickname = sidetest::gbk("桌边客");
            record.digest = ComplexMD5("secret-1");
            ASSERT_EQ(store->add(record), devserver::AddResult::Added);
        }
        devserver::ServerOptions options;
        options.dataDirectory = data;
        options.seed = 7;
        // start() returns an error text, empty on success. It has to come before
        // SetLoginServerAddress(), since the login port is read from the running server.
        ASSERT_EQ(server.start(options), "");
        game.Init();
        game.SetLoginServerAddress("127.0.0.1", server.ports().login);
        applink::setMsgProcReady(true);
    }
    void TearDown() override {
        // The client goes before the server it talks to, and the base fixture last. GoogleTest
        // calls TearDown even when an assertion in SetUp failed, so these calls also run after a
        // start that did not succeed.
        app().Destroy();
        server.stop();
        engine::Http::instance().shutdown();
        WaitingTableTest::TearDown();
    }

    /// Runs frames until the condition holds; gives up after a minute of real time.
    bool pumpUntil(const std::function<bool()>& condition) {
        // The limit is real time because the answers come from a server that does not follow the
        // frame clock. The short sleep gives its threads room to run between frames.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            drawFrame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void pump(float seconds) {
        // Counts game time, one kFrame per turn, so the real time spent may differ from the
        // seconds asked for.
        for (float done = 0; done < seconds; done += kFrame) {
            drawFrame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::filesystem::path data;
    devserver::DevServer server;
};

TEST_F(WaitingTableLive, SeatedBesideTheComputerPlayersChatsAndGetsReady) {
    CGameApp& game = app();
    const std::string digest = ComplexMD5("secret-1");
    game.Login("tableside", digest.c_str());
    ASSERT_TRUE(pumpUntil([&] { return game.eLoginState == LoginState_InLobby && !game.vecGameList.empty(); }));
    game.nSelServerID = 101;
    game.LoginGame(101, 1);
    ASSERT_TRUE(pumpUntil([&] { return game.eLoginState == LoginState_InRoom && game.GetTableInfo(0); }));

    // The first table of a room holds three computer players, ready.
    const CGameApp::STableInfo* first = game.GetTableInfo(0);
    ASSERT_EQ(first->vecUsers.size(), 3u);
    int chair = 0;
    // Finds the lowest free chair. A match moves to the next chair and clears taken, which the
    // loop header flips back to true for another pass over all users; a pass without a match
    // leaves it true, and the flip ends the loop. With chairs 0, 1 and 3 occupied, chair goes 0,
    // 1, 2 and stops at 2.
    for (bool taken = true; taken; taken = !taken) {
        for (const Varnesk::stGameUser* user : first->vecUsers)
            if (user->byChairID == chair) {
                ++chair;
                taken = false;
                break;
            }
    }
    std::int32_t granted = -1;
    // No room scene is relied on here to react to the grant, so the listener enters the table
    // itself when the result is 0.
    const std::uint64_t listening = game.ListenEvent(llEvt_LoginTableRlt, [&](engine::CustomEvent* e) {
        granted = e->valueOr<std::int32_t>(-1);
        if (granted == 0) game.EnterGame();
    });
    game.LoginTable(0, static_cast<unsigned>(chair));
    ASSERT_TRUE(pumpUntil([&] { return waiting() != nullptr && applink::msgProcReady(); }));
    game.RemoveListen(listening);
    CGameScene* scene = waiting();
    pump(0.3f);

    // Four frames: the own one without a ready mark, three computer players with theirs.
    engine::Widget* layout = scene->GetLayout();
    EXPECT_EQ(shown(layout, "TextField_PlayerName0"), "桌边客");
    EXPECT_FALSE(visible(layout, "Image_Ready0"));
    for (int seat = 1; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        EXPECT_TRUE(visible(layout, "Panel_UserInfo_" + std::to_string(seat)));
        EXPECT_NE(shown(layout, "TextField_PlayerName" + std::to_string(seat)), "");
        EXPECT_TRUE(visible(layout, "Image_Ready" + std::to_string(seat)));
    }
    EXPECT_EQ(shown(layout, "AtlasLabel_Youxidou0"), std::to_string(devserver::AccountStore::kStartingGold));
    shot("waiting_table_live");

    // The chat, on a layout of its own over the waiting table, as the main table holds it.
    writeAsset("ChatTable.xml", sidetest::kChatTableLayout);
    engine::Widget* table = engine::LayoutLoader::load("ChatTable");
    ASSERT_NE(table, nullptr);
    lobby_widgets::TurnIntoFrame(table);
    scene->addChild(table, 10);
    auto chat = std::make_shared<CChatMod>();
    chat->InitUI(table);
    // The bubble is filled from the server's answer, not from the tap, so waiting for it to appear
    // covers the whole round trip. A refused message has a nonzero fail code and shows nothing.
    const std::uint64_t chatting = game.ListenEvent(llEvt_OnChat, [&](engine::CustomEvent*) {
        if (game.nChatFailCode == 0) chat->ShowChatMsgFrame(game.strChatMsg);
    });
    chat->SetUIVisible(true);
    pump(0.4f);
    tap(table->findByName("Button_changyongyu"));
    auto* phrases = table->findByName<engine::ListView>("ListView_CommLag");
    tap(phrases->items()[0]);
    ASSERT_TRUE(pumpUntil([&] { return visible(table, "TextField_Chat_xia"); }));
    EXPECT_EQ(shown(table, "TextField_Chat_xia"), game.GetCommLag("lag0"));
    pump(0.3f);
    EXPECT_FALSE(chat->GetUIIsVisible());

    pump(5.1f);
    chat->SetUIVisible(true);
    pump(0.4f);
    tap(table->findByName("Button_biaoqing"));
    tap(table->findByName("e12.png"));
    ASSERT_TRUE(pumpUntil([&] { return visible(table, "Image_express_xia"); }));
    EXPECT_EQ(table->findByName("Image_express_xia")->inspectPicture(), "e12.png");
    auto* history = table->findByName<engine::ListView>("ListView_chatHistory");
    // The phrase and the expression were both sent, yet the history holds one entry: expressions
    // are shown in the bubble but not listed.
    ASSERT_EQ(history->items().size(), 1u);
    EXPECT_EQ(history->items()[0]->inspectText(), game.GetClue("strSelf") + ":" + game.GetCommLag("lag0") + "\n");
    game.RemoveListen(chatting);
    table->removeFromParent();

    // Ready: the server hears it, the hand starts.
    tap(layout->findByName("Button_StartGame"));
    // IsReady() turns true only after the answer has come back. With the three computer players
    // ready already, this fourth ready is what lets the hand begin.
    ASSERT_TRUE(pumpUntil([&] { return scene->IsReady(); }));
    EXPECT_TRUE(visible(layout, "Panel_Jishiqi"));
    EXPECT_TRUE(visible(layout, "Image_Ready0"));
    ASSERT_TRUE(pumpUntil([&] { return game.eLoginState == LoginState_Gaming; }));
}

}  // namespace
