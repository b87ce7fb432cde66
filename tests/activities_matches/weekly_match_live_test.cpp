// The weekly match against the development server in the same process, whose clock the test moves: the room of
// the weekly-match channel brings the panel once, the countdown reaches the sign-up window, signing up and
// cancelling before the start send nothing, the start sends the join and puts the player in the queue, and the
// end shows the ended match. The contact form's name travels in GBK.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "account_maker.h"
#include "account_store.h"
#include "activities/match/round_match_logic.h"
#include "activities/match/week_match_control_layer.h"
#include "core/app/app_object_link.h"
#include "core/game_app_logic.h"
#include "core/msg_register.h"
#include "dev_server.h"
#include "engine/ui/atlas_text.h"
#include "hall/lobby/lobby_scene.h"
#include "hall/lobby/room_scene.h"
#include "hall_lobby/lobby_fixture.h"
#include "table/waiting/game_scene.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::uint32_t kWeeklyServer = 105;
constexpr unsigned kWeeklyRoom = 41;
constexpr std::chrono::seconds kPeriod{100};  // the match runs from 50 s to 85 s of each round

class WeeklyMatchLive : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "weekly-match-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::create_directories(folder_ / "client");
        engine::Files::setWritableDirectory(folder_ / "client");
        {
            std::string error;
            auto store = devserver::AccountStore::open(folder_ / "server", error);
            ASSERT_TRUE(store) << error;
            auto made = devserver::makeAccount(*store);
            ASSERT_TRUE(made);
            made_ = *made;
        }
        devserver::ServerOptions options;
        options.dataDirectory = folder_ / "server";
        options.matchPeriod = kPeriod;
        options.clock = [this] { return std::chrono::milliseconds(serverMs_.load()); };
        ASSERT_EQ(server_.start(options), "");

        app().vecGameList.clear();
        app().eLoginState = LoginState_Idle;
        app().Init();
        applink::setMsgProcReady(true);
        app().SetLoginServerAddress("127.0.0.1", server_.ports().login);
    }
    void TearDown() override {
        app().Destroy();
        server_.stop();
        CGameAppLogic::Inst()->nRoomMode = RoomMode_Normal;
        LobbyTest::TearDown();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    /// Runs frames until the condition holds; 20 s of real time at most.
    bool pumpUntil(const std::function<bool()>& condition, float dt = kFrame) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            drawFrame(dt);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    void serverAt(std::chrono::seconds at) {
        serverMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(at).count();
    }

    static CRoundMatchLogic& logic() { return *CRoundMatchLogic::GetInst(); }
    CRoomScene* room() const { return dynamic_cast<CRoomScene*>(running()); }
    engine::Widget* panelWidget(const char* name) const {
        CWeekMatchControlLayer* panel = room() ? room()->GetWeekMatch() : nullptr;
        return panel ? panel->GetConcreteLayoutRoot()->findByName(name) : nullptr;
    }
    bool shown(const char* name) const {
        engine::Widget* widget = panelWidget(name);
        return widget && widget->isVisible();
    }

    void enterWeeklyRoom() {
        ASSERT_TRUE(pumpUntil([&] {
            if (app().eLoginState == LoginState_Idle) app().Login(made_.account.c_str(), made_.digest.c_str());
            return app().eLoginState == LoginState_InLobby && !app().vecGameList.empty();
        }));
        app().EnterLobby();
        ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<CLobbyScene*>(running()) && applink::msgProcReady(); }));
        app().LoginGame(kWeeklyServer, kWeeklyRoom);
        ASSERT_TRUE(pumpUntil([&] { return room() && room()->GetWeekMatch() && applink::msgProcReady(); }));
    }

    fs::path folder_;
    devserver::MadeAccount made_;
    std::atomic<std::int64_t> serverMs_{0};
    devserver::DevServer server_;
};

int weeklyRoots(engine::Widget* layout) {
    int count = 0;
    for (engine::Node* child : layout->children())
        if (child->name() == "Panel_WeekMatchRoot") ++count;
    return count;
}

TEST_F(WeeklyMatchLive, FromTheCountdownThroughSignUpAndQueueToTheEnd) {
    serverAt(0s);
    enterWeeklyRoom();
    ASSERT_EQ(CGameAppLogic::Inst()->nRoomMode, RoomMode_WeekMatch);
    EXPECT_EQ(logic().GetMatchState(), CRoundMatchLogic::matchState_Before);
    EXPECT_TRUE(shown("Image_CountDown"));
    EXPECT_FALSE(room()->GetLayout()->findByName("Button_DayRanking")->isVisible());
    auto* left = dynamic_cast<engine::AtlasText*>(panelWidget("AtlasLabel_LeftTime"));
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return left->string() == "00/00/49"; }, 0.25f));

    // The panel's own countdown opens the sign-up window 30 s before the start.
    ASSERT_TRUE(pumpUntil([&] { return logic().GetMatchState() == CRoundMatchLogic::matchState_Soon; }, 0.25f));
    EXPECT_TRUE(shown("Image_PreMatch"));
    ASSERT_TRUE(panelWidget("Button_JoinGame")->isBright());
    tap(panelWidget("Button_JoinGame"));
    EXPECT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_SignedUp);
    EXPECT_TRUE(shown("Button_CancelJoin"));
    tap(panelWidget("Button_CancelJoin"));
    EXPECT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_CanJoin);
    tap(panelWidget("Button_JoinGame"));
    ASSERT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_SignedUp);

    // The start sends the join for him; the server takes him and seats him.
    serverAt(51s);
    ASSERT_TRUE(pumpUntil([&] { return logic().GetGameState() == CRoundMatchLogic::gameState_Joined; }));
    EXPECT_EQ(logic().GetMatchState(), CRoundMatchLogic::matchState_Running);
    EXPECT_TRUE(shown("Image_InQueue"));
    EXPECT_TRUE(shown("Image_RoundNum"));
    // Seated, the room hands over to the waiting table; the match goes on there.
    ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<CGameScene*>(running()) != nullptr && applink::msgProcReady(); }));

    serverAt(86s);
    ASSERT_TRUE(pumpUntil([&] { return logic().GetMatchState() == CRoundMatchLogic::matchState_Ended; }));
    serverAt(101s);
    ASSERT_TRUE(pumpUntil([&] { return logic().GetMatchState() == CRoundMatchLogic::matchState_Before; }));
}

TEST_F(WeeklyMatchLive, AMatchInformationThatComesAgainStacksNoSecondPanel) {
    serverAt(0s);
    enterWeeklyRoom();
    ASSERT_EQ(weeklyRoots(room()->GetLayout()), 1);
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtMatchInfo, nullptr);
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtMatchInfo, nullptr);
    EXPECT_EQ(weeklyRoots(room()->GetLayout()), 1);
    EXPECT_FALSE(room()->GetLayout()->findByName("Button_DayRanking")->isVisible());
    // ...and its countdown runs again.
    auto* left = dynamic_cast<engine::AtlasText*>(panelWidget("AtlasLabel_LeftTime"));
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return left->string() == "00/00/49"; }, 0.25f));
}

TEST_F(WeeklyMatchLive, TheContactNameTravelsInGbk) {
    serverAt(0s);
    enterWeeklyRoom();
    app().lobbyUser.strNickName = "雀圣";
    logic().matchInfo.strContactName.clear();
    logic().SendSubmitPhoneNumberReq("13912345678");
    ASSERT_TRUE(pumpUntil([&] { return !logic().strContactPhone2.empty(); }));
    EXPECT_EQ(logic().matchInfo.strContactName, "雀圣");
    EXPECT_EQ(logic().matchInfo.strContactPhone, "13912345678");
}

}  // namespace
