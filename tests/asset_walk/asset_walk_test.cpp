// A player's walk through every screen and page of the client, from the launch through login, registration, the
// hall and each of its tabs and pages, the benefit centre, the lobby, a room, the waiting table and a whole hand
// at the table with its result and side panels. The engine keeps every picture, sheet, frame, layout, sound,
// shader, font and text key that was asked for and not found; the walk fails when any was.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "account_store.h"
#include "core/app/app_delegate.h"
#include "core/scenes/scene_tags.h"
#include "dev_server.h"
#include "engine/base/asset_misses.h"
#include "engine/drive/driver.h"
#include "engine/drive/frame_input.h"
#include "engine/drive/node_path.h"
#include "engine/io/audio.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/settings.h"
#include "engine/render/offscreen_surface.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "hall/lobby/room_scene.h"
#include "net/wire/password_digest.h"
#include "platform/host.h"
#include "platform/recording_host.h"
#include "table/scene/main_game_scene.h"

namespace {

namespace fs = std::filesystem;
using Tiles = std::vector<std::int8_t>;

// A small phone: what is under test is what the screens ask for, and the walk draws a great many frames.
constexpr int kFrameWidth = 360;
constexpr int kFrameHeight = 640;
constexpr const char* kAccount = "walker01";
constexpr const char* kPassword = "walk1234";

/// The first hand: the player, the banker, holds a pure straight and a pung of west and draws the second red
/// dragon of his pair, a self-drawn win before anyone else has a turn.
Tiles firstWall() {
    const Tiles mine = {1, 2, 3, 4, 5, 6, 7, 8, 9, 33, 33, 33, 35};
    const Tiles quiet = {2, 5, 8, 12, 15, 17, 22, 25, 28, 31, 36, 37, 19};
    Tiles tiles;
    for (std::size_t round = 0; round < mine.size(); ++round)
        tiles.insert(tiles.end(), {mine[round], quiet[round], quiet[round], quiet[round]});
    tiles.push_back(35);
    for (int i = 0; i < 40; ++i)
        tiles.push_back(static_cast<std::int8_t>(11 + i % 9));
    return tiles;
}

class AssetWalk : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string pattern = (fs::temp_directory_path() / "asset-walk-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::create_directories(folder_ / "assets");
        fs::create_directories(folder_ / "client");

        std::string problem;
        {
            auto store = devserver::AccountStore::open(folder_ / "server", problem);
            ASSERT_TRUE(store) << problem;
            devserver::Account record;
            record.account = kAccount;
            record.nickname = kAccount;
            record.digest = ComplexMD5(kPassword);
            record.headId = 1;
            ASSERT_EQ(store->add(record), devserver::AddResult::Added);
        }
        devserver::ServerOptions options;
        options.dataDirectory = folder_ / "server";
        options.walls = {firstWall()};
        options.clock = [this] { return std::chrono::milliseconds(clock_.load()); };
        ASSERT_EQ(server_.start(options), "");

        // The shipped configuration, pointed at this server's ports.
        engine::Files::setSearchPath({MAHJONG_ASSETS});
        std::optional<std::string> ini = engine::Files::readText("WebIni.xml");
        ASSERT_TRUE(ini);
        replaceAll(*ini, fmt::format("127.0.0.1:{}", devserver::DevServer::kDefaultHttpPort),
                   fmt::format("127.0.0.1:{}", server_.ports().http));
        ASSERT_TRUE(engine::Files::writeAtomically(folder_ / "assets" / "WebIni.xml", *ini));
        engine::Files::setSearchPath({folder_ / "assets", MAHJONG_ASSETS});
        engine::Files::setWritableDirectory(folder_ / "client");
        engine::Settings::instance().open(folder_ / "client" / "settings.json");

        ASSERT_TRUE(surface_.isValid());
        engine::Director::instance().attach(&surface_);
        engine::Audio::instance().open();
        host_ = std::make_shared<platform::RecordingHost>();
        host_->answers().versionCode = 1;
        platform::installHost(host_);
        engine::clearMissingAssets();
    }

    void TearDown() override {
        delegate_.reset();
        engine::Http::instance().shutdown();
        engine::Director::instance().shutdown();
        engine::Audio::instance().close();
        platform::installHost(nullptr);
        server_.stop();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    static void replaceAll(std::string& text, const std::string& from, const std::string& to) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }

    /// One frame of the client's clock, which the server's tables play by too.
    void frame() {
        engine::Director::instance().step(engine::Driver::kFrameSeconds);
        clock_ += 16;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    void pass(float seconds) {
        for (float done = 0; done < seconds; done += engine::Driver::kFrameSeconds)
            frame();
    }
    /// Frames until the condition holds, for at most `seconds` of the client's clock and a minute of real time.
    template <class Condition>
    bool until(Condition condition, float seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        for (float done = 0; done < seconds && std::chrono::steady_clock::now() < deadline;
             done += engine::Driver::kFrameSeconds) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }

    static engine::Widget* shown(const std::string& path) {
        auto* widget =
            dynamic_cast<engine::Widget*>(engine::findByPath(engine::Director::instance().runningScene(), path));
        return widget != nullptr && widget->isVisibleOnScreen() ? widget : nullptr;
    }
    /// Waits for the scene and for its entry to finish, when it takes touches.
    bool atScene(int tag, float seconds = 20) {
        if (!until([tag] { return RunningSceneTag() == tag; }, seconds)) return false;
        pass(1.0f);
        return true;
    }
    /// The named widgets on screen, for a failure's message.
    static std::string screen() {
        std::string text = fmt::format("scene {}:", RunningSceneTag());
        collectNames(engine::Director::instance().runningScene(), text);
        return text;
    }
    static void collectNames(engine::Node* node, std::string& text) {
        if (node == nullptr || !node->isVisible()) return;
        if (dynamic_cast<engine::Widget*>(node) != nullptr && !node->name().empty()) text += " " + node->name();
        for (engine::Node* child : node->children())
            collectNames(child, text);
    }

    /// Waits for the widget, taps it through the real input path and lets the screen settle.
    ::testing::AssertionResult tap(const std::string& path, float settle = 1.0f) {
        if (!until([&] { return shown(path) != nullptr; }, 10))
            return ::testing::AssertionFailure() << path << " never showed: " << screen();
        const std::string answer = driver_.run("tap " + path);
        if (answer.find(R"("ok":true)") == std::string::npos)
            return ::testing::AssertionFailure() << path << ": " << answer;
        pass(settle);
        return ::testing::AssertionSuccess();
    }
    /// Taps the widget when it is there; some boxes come only on a first visit.
    void tapIfShown(const std::string& path) {
        pass(0.3f);
        if (shown(path)) {
            EXPECT_TRUE(tap(path));
        }
    }
    void back(float settle = 1.0f) {
        driver_.run("back");
        pass(settle);
    }
    /// Closes what is on top by the back key; on a bare screen that asks whether to quit, which is declined.
    void closeTop() {
        back();
        tapIfShown("PopupBoxTwoBtnUI/Button_Cancel");
    }
    void type(const std::string& path, const std::string& text) {
        const std::string answer = driver_.run("type " + path + " " + text);
        ASSERT_NE(answer.find(R"("ok":true)"), std::string::npos) << path << ": " << answer;
        pass(0.2f);
    }

    /// The lobby's room button whose name reads `name`, dragging the carousel on until it is on screen.
    ::testing::AssertionResult tapRoomNamed(const std::string& name) {
        for (int drag = 0; drag < 16; ++drag) {
            if (engine::Widget* button = roomNamed(name)) {
                const engine::Rect box = engine::FrameInput::designToFrame(button->worldRect());
                const engine::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
                if (centre.x > 0 && centre.x < kFrameWidth && centre.y > 0 && centre.y < kFrameHeight) {
                    // A room of an arena beside the middle one first brings its arena to the middle.
                    input_.press(centre);
                    frame();
                    input_.release(centre);
                    pass(2.0f);
                    if (RunningSceneTag() != SceneTag_Lobby) return ::testing::AssertionSuccess();
                    continue;
                }
            }
            // The carousel runs along the frame's height: a slow drag up from the middle brings the next arena.
            // Half the tries go one way, the rest the other.
            const float way = drag < 8 ? -12.0f : 12.0f;
            const engine::Vec2 from{kFrameWidth / 2.0f, drag < 8 ? kFrameHeight * 0.7f : kFrameHeight * 0.3f};
            input_.press(from);
            for (int step = 1; step <= 20; ++step) {
                input_.move({from.x, from.y + way * static_cast<float>(step)});
                frame();
            }
            input_.release({from.x, from.y + way * 20});
            pass(1.5f);
        }
        return ::testing::AssertionFailure() << "no room named " << name << " came into sight: " << screen();
    }
    static engine::Widget* roomNamed(const std::string& name) {
        auto* list = dynamic_cast<engine::Widget*>(
            engine::findByPath(engine::Director::instance().runningScene(), "ArenaScrollView"));
        if (list == nullptr) return nullptr;
        return roomIn(list, name);
    }
    static engine::Widget* roomIn(engine::Node* node, const std::string& name) {
        auto* text = dynamic_cast<engine::Text*>(node);
        if (text != nullptr && text->name() == "RoomName" && text->string() == name)
            return dynamic_cast<engine::Widget*>(text->parent());
        for (engine::Node* child : node->children())
            if (engine::Widget* found = roomIn(child, name)) return found;
        return nullptr;
    }

    void launch() {
        delegate_ = std::make_unique<AppDelegate>();
        ASSERT_TRUE(delegate_->onLaunched());
    }

    static std::string misses() {
        std::string text;
        for (const engine::MissingAsset& miss : engine::missingAssets())
            text += fmt::format("\n  {} {}", engine::assetKindName(miss.kind), miss.name);
        return text;
    }

    fs::path folder_;
    std::atomic<std::int64_t> clock_{0};
    devserver::DevServer server_;
    engine::OffscreenSurface surface_{kFrameWidth, kFrameHeight};
    std::shared_ptr<platform::RecordingHost> host_;
    std::unique_ptr<AppDelegate> delegate_;
    engine::Driver driver_;
    engine::FrameInput input_;
};

TEST_F(AssetWalk, EveryScreenFindsEverythingItNames) {
    launch();
    ASSERT_TRUE(atScene(SceneTag_Splash));
    ASSERT_TRUE(atScene(SceneTag_Login)) << screen();

    // Registration and back.
    ASSERT_TRUE(tap("Button_btnReg"));
    ASSERT_TRUE(atScene(SceneTag_Reg)) << screen();
    ASSERT_TRUE(tap("CheckBox_ptReg"));
    ASSERT_TRUE(tap("Button_fanhui"));
    ASSERT_TRUE(atScene(SceneTag_Login)) << screen();

    // Login by typing.
    type("Image_imgAccInputBg", kAccount);
    type("Image_imgPwdInputBg", kPassword);
    ASSERT_TRUE(tap("Button_btnLogin"));
    ASSERT_TRUE(atScene(SceneTag_HallGameList)) << screen();
    pass(2);
    // A first login is greeted with the newcomer's gift, whose box leads to the benefit centre.
    tapIfShown("Panel_benefitTips/Button_close");
    pass(1.0f);
    closeTop();
    closeTop();

    EXPECT_EQ(misses(), "") << "on the way into the hall";

    // The personal centre and each of its pages.
    // The back key closes a page and its tab, so the tab is opened again for each.
    for (const char* page :
         {"Button_Info", "Button_huiyuan", "Button_baoxianxiang", "Button_erjimima", "Button_shezhi"}) {
        ASSERT_TRUE(tap("Panel_Menu/CheckBox_geren"));
        ASSERT_TRUE(tap(page, 1.5f));
        closeTop();
    }
    // The shop with both its tabs and the exchange box.
    ASSERT_TRUE(tap("Panel_Menu/CheckBox_shangcheng"));
    ASSERT_TRUE(tap("CheckBox_Zorvanebi"));
    ASSERT_TRUE(tap("CheckBox_Youxidou"));
    ASSERT_TRUE(tap("Button_chongzhi"));
    closeTop();
    closeTop();
    // The more page and the hall's settings.
    ASSERT_TRUE(tap("Panel_Menu/CheckBox_gengduo"));
    ASSERT_TRUE(tap("Button_shezhi"));
    closeTop();
    // The game list's own pages: VIP, the benefit centre and its inviting record.
    ASSERT_TRUE(tap("Panel_Menu/CheckBox_youxi"));
    ASSERT_TRUE(tap("Button_vip", 1.5f));
    closeTop();
    ASSERT_TRUE(tap("Panel_Menu/CheckBox_youxi"));
    ASSERT_TRUE(tap("Button_benefit", 1.5f));
    ASSERT_TRUE(tap("Button_InvitingRecord", 1.5f));
    closeTop();
    closeTop();
    EXPECT_EQ(misses(), "") << "in the hall";

    // The lobby and its settings, which the back key leaves for the hall; the way in again is a straight one.
    ASSERT_TRUE(tap("GameListView/GameBtn1"));
    ASSERT_TRUE(atScene(SceneTag_Lobby, 60)) << screen();
    ASSERT_TRUE(tap("Button_Set"));
    back();
    ASSERT_TRUE(atScene(SceneTag_HallGameList)) << screen();
    ASSERT_TRUE(tap("GameListView/GameBtn1"));
    ASSERT_TRUE(atScene(SceneTag_Lobby, 60)) << screen();
    EXPECT_EQ(misses(), "") << "in the lobby";

    // The weekly match's room brings its panel.
    ASSERT_TRUE(tapRoomNamed("周赛场"));
    ASSERT_TRUE(until([] { return dynamic_cast<CRoomScene*>(engine::Director::instance().runningScene()); }))
        << screen();
    pass(2.0f);
    ASSERT_TRUE(tap("Panel_WeekMatchRoot/Button_MatchInfo", 1.5f));
    ASSERT_TRUE(tap("Panel_WeekMatchRoot/Button_RankList", 2.0f));
    for (int i = 0; i < 3 && RunningSceneTag() != SceneTag_Lobby; ++i)
        back(1.5f);
    ASSERT_TRUE(atScene(SceneTag_Lobby)) << screen();
    EXPECT_EQ(misses(), "") << "at the weekly match";

    ASSERT_TRUE(tapRoomNamed("新手一号房"));

    // The room seats him at the waiting table; there he raises his hand and the hand starts.
    ASSERT_TRUE(tap("Button_ShortcutToGame", 2));
    ASSERT_TRUE(until([] { return RunningSceneTag() != SceneTag_MainGame && shown("Button_StartGame"); })) << screen();
    pass(1.0f);
    ASSERT_TRUE(tap("Button_StartGame"));
    ASSERT_TRUE(atScene(SceneTag_MainGame, 30)) << screen();

    // The hand plays out: he wins on his first draw when the prepared wall deals him the banker's hand, and
    // otherwise the countdown plays each of his turns and he passes every claim, until the result shows.
    const auto table = [] { return dynamic_cast<CMainGameScene*>(engine::Director::instance().runningScene()); };
    const std::string win = fmt::format("#{}", CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Win);
    const std::string giveUp = fmt::format("#{}", CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Pass);
    ASSERT_TRUE(until(
        [&] {
            CMainGameScene* scene = table();
            if (scene == nullptr) return false;
            if (scene->GetResultLayout() != nullptr && scene->GetResultLayout()->isVisible()) return true;
            if (shown(win)) {
                driver_.run("tap " + win);
            } else if (shown(giveUp)) {
                driver_.run("tap " + giveUp);
            }
            return false;
        },
        900))
        << screen();
    pass(2.0f);
    EXPECT_EQ(misses(), "") << "at the table and its result";

    // Play again: the next hand's table, with a player's box, the side panel, the task box and the day ranking.
    ASSERT_TRUE(tap("Button_zailaiyiju", 2));
    ASSERT_TRUE(until([&] { return table() != nullptr && !table()->ResultShown() && shown("Button_DayRanking"); }, 30))
        << screen();
    pass(1.0f);
    ASSERT_TRUE(tap("Button_PlayerPortait1"));
    ASSERT_TRUE(tap("Button_taskBox_on"));
    ASSERT_TRUE(tap("Button_DayRanking", 2));
    ASSERT_TRUE(tap("Button_zhankai"));
    ASSERT_TRUE(tap("Panel_Bianlan/Button_liaotian"));
    tapIfShown("Button_changyongyu");
    tapIfShown("Button_biaoqing");
    tapIfShown("Button_liaotianjilu");
    // The back key at a running hand only says that he cannot leave now.
    back();
    tapIfShown("PopupBoxHorUI/Button_OK");
    tapIfShown("Button_zhankai");
    ASSERT_TRUE(tap("Panel_Bianlan/Button_shezhi"));
    ASSERT_EQ(RunningSceneTag(), SceneTag_MainGame) << screen();
    EXPECT_EQ(misses(), "") << "at the next hand's table, its side panel, chat and settings";
}

}  // namespace
