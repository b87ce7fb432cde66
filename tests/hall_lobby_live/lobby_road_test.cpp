// Lobby to room to seat and back, against the development server: the carousel dragged and snapped, a room
// tapped, the grid scrolled to the last table, an empty seat taken, and the back key out of the waiting table
// and then out to the lobby again.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/ui/list_view.h"
#include "hall/lobby/lobby_scene.h"
#include "hall/lobby/room_scene.h"
#include "hall_lobby/lobby_fixture.h"
#include "table/waiting/game_scene.h"

namespace {

/// The development server as a child process on a port block of its own, in a fresh data folder.
class ServerProcess {
public:
    ServerProcess() {
        data_ = std::filesystem::temp_directory_path() / ("lobby-live-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_);
        // A block of four ports away from the shipped ones, from other test programs and below the range that
        // the system hands out for outgoing connections.
        httpPort_ = 20000 + (::getpid() % 3000) * 4;
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    /// "account digest" of a fresh account.
    std::pair<std::string, std::string> makeAccount() const {
        const std::string command =
            fmt::format("{} --data {} --make-account", MAHJONG_DEVSERVER_PROGRAM, data_.string());
        FILE* out = ::popen(command.c_str(), "r");
        if (!out) return {};
        char line[256] = {};
        const bool read = std::fgets(line, sizeof line, out) != nullptr;
        ::pclose(out);
        if (!read) return {};
        std::istringstream words(line);
        std::string account, digest;
        words >> account >> digest;
        return {account, digest};
    }

    void start() {
        pid_ = ::fork();
        if (pid_ == 0) {
            const std::string port = std::to_string(httpPort_);
            ::execl(MAHJONG_DEVSERVER_PROGRAM, MAHJONG_DEVSERVER_PROGRAM, "--data", data_.c_str(), "--port",
                    port.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    int loginPort() const { return httpPort_ + 1; }

private:
    std::filesystem::path data_;
    int httpPort_ = 0;
    pid_t pid_ = -1;
};

class LobbyRoad : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        app().vecGameList.clear();
        app().eLoginState = LoginState_Idle;
        app().Init();
        applink::setMsgProcReady(true);
    }
    void TearDown() override {
        app().Destroy();
        LobbyTest::TearDown();
    }

    /// Runs frames until the condition holds, or gives up after 20 s of real time.
    bool pumpUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            drawFrame(kFrame);
            ::usleep(2000);
        }
        return true;
    }

    template <class Scene>
    Scene* runningAs() const {
        return dynamic_cast<Scene*>(running());
    }
};

TEST_F(LobbyRoad, FromTheCarouselToASeatAndBackByTheBackKey) {
    ServerProcess server;
    const auto made = server.makeAccount();
    const std::string account = made.first, digest = made.second;
    ASSERT_FALSE(account.empty());
    server.start();
    app().SetLoginServerAddress("127.0.0.1", server.loginPort());

    // The server may still be starting: a refused connect is simply tried again.
    ASSERT_TRUE(pumpUntil([&] {
        if (app().eLoginState == LoginState_Idle || app().eLoginState == LoginState_ConnectToLogin) {
            if (app().eLoginState == LoginState_Idle) app().Login(account.c_str(), digest.c_str());
        }
        if (app().eLoginState == LoginState_ConnectToLogin) {
            static int tries = 0;
            if (++tries % 120 == 0) {
                app().eLoginState = LoginState_Idle;
            }
        }
        return app().eLoginState == LoginState_InLobby && !app().vecGameList.empty();
    }));

    app().EnterLobby();
    ASSERT_TRUE(pumpUntil([&] {
        CLobbyScene* lobby = runningAs<CLobbyScene>();
        return lobby && applink::msgProcReady() && !lobby->Panels().empty();
    }));
    CLobbyScene* lobby = runningAs<CLobbyScene>();
    ASSERT_GE(lobby->Panels().size(), 2u);

    // Drag to the second card and let it snap.
    const engine::Vec2 from = centreOf(lobby->GetScrollView());
    drag(from, {0, 360});
    advance(0.5f);
    const unsigned centred = lobby->CentredPanelIndex();
    EXPECT_GE(centred, 1u);
    EXPECT_EQ(lobby->SelectedPanel(), lobby->Panels()[centred].get());
    shot("live_lobby_snapped");

    // Its first room.
    auto* rooms = lobby->Panels()[centred]->findByName<engine::ListView>("RoomListView");
    ASSERT_NE(rooms, nullptr);
    ASSERT_GT(rooms->itemCount(), 0u);
    tap(rooms->item(0)->findByName("Button_fangjian1"));
    ASSERT_TRUE(pumpUntil([&] { return runningAs<CRoomScene>() != nullptr && applink::msgProcReady(); }));
    CRoomScene* room = runningAs<CRoomScene>();
    ASSERT_TRUE(pumpUntil([&] { return app().eLoginState == LoginState_InRoom; }));

    // Scroll to the last table.
    const int tables = app().GetTableNumInGame();
    ASSERT_GT(tables, 0);
    auto lastInView = [&] {
        const engine::Widget* panel = room->PanelOfTable(static_cast<unsigned>(tables - 1));
        if (!panel) return false;
        const engine::Rect view = room->GetTableScroll()->worldRect();
        const engine::Rect area = panel->worldRect();
        return area.origin.x >= view.origin.x && area.origin.x + area.size.width <= view.origin.x + view.size.width;
    };
    for (int i = 0; i < 40 && !lastInView(); ++i) {
        drag(centreOf(room->GetTableScroll()), {500, 0});
        advance(0.6f);
    }
    engine::Widget* last = room->PanelOfTable(static_cast<unsigned>(tables - 1));
    ASSERT_NE(last, nullptr);
    shot("live_room_last_table");

    // Sit on an empty seat of the last table (the computer players leave most seats free).
    const CGameApp::STableInfo* info = app().GetTableInfo(static_cast<unsigned>(tables - 1));
    int freeSeat = 0;
    for (; info && freeSeat < CRoomScene::kSeats; ++freeSeat) {
        bool taken = false;
        for (const Varnesk::stGameUser* user : info->vecUsers)
            taken = taken || user->byChairID == freeSeat;
        if (!taken) break;
    }
    ASSERT_LT(freeSeat, CRoomScene::kSeats);
    std::int32_t seatReply = -1;
    const std::uint64_t listening = app().ListenEvent(
        llEvt_LoginTableRlt, [&](engine::CustomEvent* e) { seatReply = *static_cast<int*>(e->data()); });
    tap(last->findByName("Image_Seat" + std::to_string(freeSeat + 1)));
    ASSERT_TRUE(pumpUntil([&] { return seatReply != -1; }));
    app().RemoveListen(listening);
    EXPECT_EQ(seatReply, 0);
    EXPECT_EQ(app().nTableID, tables - 1);

    // The granted seat brings the waiting table; its back key leaves the table for the room, and the room's
    // back key returns to the lobby, which fills its cards again from the game list asked for on the way out.
    ASSERT_TRUE(pumpUntil([&] { return runningAs<CGameScene>() != nullptr && applink::msgProcReady(); }));
    back();
    ASSERT_TRUE(pumpUntil([&] { return runningAs<CRoomScene>() != nullptr && applink::msgProcReady(); }));
    EXPECT_EQ(app().nTableID, -1);
    back();
    ASSERT_TRUE(pumpUntil([&] {
        CLobbyScene* again = runningAs<CLobbyScene>();
        return again && !again->Panels().empty() && app().eLoginState == LoginState_InLobby;
    }));
    EXPECT_EQ(app().nSelServerID, -1);
    shot("live_lobby_again");
}

}  // namespace
