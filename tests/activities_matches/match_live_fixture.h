/// The client against the development server in the same process, whose clock the test moves: a fresh account
/// and data folders, the way into the weekly-match room, and a hand played there by the server's timeouts.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "account_maker.h"
#include "account_store.h"
#include "activities/match/round_match_logic.h"
#include "core/app/app_object_link.h"
#include "core/game_app_logic.h"
#include "dev_server.h"
#include "hall/lobby/lobby_scene.h"
#include "hall/lobby/room_scene.h"
#include "hall_lobby/lobby_fixture.h"
#include "table/scene/main_game_scene.h"

namespace matchtest {

inline constexpr std::uint32_t kWeeklyServer = 105;
inline constexpr unsigned kWeeklyRoom = 41;
inline constexpr std::chrono::seconds kPeriod{100};  // the match runs from 50 s to 85 s of each round
/// A round long enough for a whole hand of timeouts inside its match, which runs from 10,000 s to 17,000 s.
inline constexpr std::chrono::seconds kLongPeriod{20000};
inline constexpr std::chrono::seconds kLongMatchRuns{10001};
inline constexpr std::chrono::seconds kLongMatchEnded{17001};
/// Past this the hand would not end inside the match.
inline constexpr std::chrono::seconds kLongMatchLastHand{16900};
// The table holds each next message for a second after a discard; longer frames let a whole hand pass quickly.
inline constexpr float kTableFrame = 0.1f;

class MatchLiveTest : public lobbytest::LobbyTest {
protected:
    MatchLiveTest() = default;
    explicit MatchLiveTest(engine::Size frame) : LobbyTest(frame) {}

    void SetUp() override {
        LobbyTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "match-live-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::create_directories(folder_ / "client");
        engine::Files::setWritableDirectory(folder_ / "client");
        {
            std::string error;
            auto store = devserver::AccountStore::open(folder_ / "server", error);
            ASSERT_TRUE(store) << error;
            auto made = devserver::makeAccount(*store);
            ASSERT_TRUE(made);
            made_ = *made;
        }
        app().vecGameList.clear();
        app().eLoginState = LoginState_Idle;
        app().Init();
        applink::setMsgProcReady(true);
    }
    void TearDown() override {
        app().Destroy();
        server_.stop();
        CGameAppLogic::Inst()->nRoomMode = RoomMode_Normal;
        LobbyTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    /// Runs frames until the condition holds; 30 s of real time at most, unless told otherwise.
    bool pumpUntil(const std::function<bool()>& condition, float dt = kFrame,
                   std::chrono::seconds patience = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            drawFrame(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void serverAt(std::chrono::seconds at) {
        serverMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(at).count();
    }
    void startServer(std::chrono::seconds period) {
        devserver::ServerOptions options;
        options.dataDirectory = folder_ / "server";
        options.matchPeriod = period;
        options.clock = [this] { return std::chrono::milliseconds(serverMs_.load()); };
        ASSERT_EQ(server_.start(options), "");
        app().SetLoginServerAddress("127.0.0.1", server_.ports().login);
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

    /// Once a join has seated him: nobody answers for him, so the server plays his seat by its timeouts until the
    /// hand is over. Its clock runs 200 times as fast as real time, so that every tick of its tables finds the
    /// next step due, but no faster than the client's frames can follow: on a busy machine the client would see
    /// the hand end after the match.
    void playOneMatchHandAndComeBack() {
        ASSERT_TRUE(pumpUntil([&] { return table() != nullptr; }));
        constexpr std::int64_t kSpeedUp = 200;
        constexpr std::int64_t kMostPerFrame = 2000;  // server milliseconds for one frame of the client
        const std::int64_t from = std::chrono::milliseconds(kLongMatchRuns).count();
        const std::int64_t last = std::chrono::milliseconds(kLongMatchLastHand).count();
        const auto began = std::chrono::steady_clock::now();
        ASSERT_TRUE(pumpUntil(
            [&] {
                const auto real =
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
                serverMs_ = std::min(from + real.count() * kSpeedUp, serverMs_.load() + kMostPerFrame);
                return logic().myGameData.nGameCount > 0 || serverMs_ > last;
            },
            kTableFrame, std::chrono::seconds(180)));
        ASSERT_EQ(logic().myGameData.nGameCount, 1);
        EXPECT_EQ(logic().myGameData.nUserID, static_cast<std::int32_t>(app().lobbyUser.nUserID));
        ASSERT_TRUE(pumpUntil([&] {
            engine::Widget* result = table() ? table()->GetResultLayout() : nullptr;
            return result && result->isVisible() && applink::msgProcReady();
        }));
        tap(table()->GetResultLayout()->findByName("Button_huanzhuokaishi"));
        ASSERT_TRUE(pumpUntil([&] { return room() && room()->GetWeekMatch() && applink::msgProcReady(); }));
    }

    static CRoundMatchLogic& logic() { return *CRoundMatchLogic::GetInst(); }
    CRoomScene* room() const { return dynamic_cast<CRoomScene*>(running()); }
    CMainGameScene* table() const { return dynamic_cast<CMainGameScene*>(running()); }

    std::filesystem::path folder_;
    devserver::MadeAccount made_;
    std::atomic<std::int64_t> serverMs_{0};
    devserver::DevServer server_;
};

}  // namespace matchtest
