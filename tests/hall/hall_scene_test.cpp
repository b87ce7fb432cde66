#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/loading_ctrl_layer.h"
#include "core/game_app.h"
#include "core/msg_register.h"
#include "core/popups/popup_box.h"
#include "core/support/gobal_data_manager.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/settings.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "hall/home/hall_game_list_scene.h"
#include "hall_fixture.h"
#include "platform/app_mgr_for_notification.h"
#include "platform/url_config.h"

namespace {

namespace fs = std::filesystem;
using hall_testing::gameList;
using hall_testing::HallTest;

/// The visible buttons of each line of the list, in order.
std::vector<int> visibleButtonsPerLine(CHallGameListScene* hall) {
    std::vector<int> result;
    auto* view = hall->layout()->findByName<engine::ListView>("GameListView");
    for (engine::Widget* line : view->items()) {
        int shown = 0;
        for (int slot = 1; slot <= CHallGameListScene::kButtonsPerLine; ++slot) {
            engine::Widget* button = line->findByName("GameBtn" + std::to_string(slot));
            if (button != nullptr && button->isVisible()) ++shown;
        }
        result.push_back(shown);
    }
    return result;
}

bool allIconsShown(CHallGameListScene* hall) {
    for (const auto& game : hall->games())
        if (game->button.get() == nullptr || !game->button->isVisible()) return false;
    return !hall->games().empty();
}

TEST_F(HallTest, EntryFillsLinesOfFourWithTheIconsItFetched) {
    struct Case {
        int games;
        std::vector<int> lines;
    };
    // A count that fills its last line still ends with an empty one.
    for (const Case& c : {Case{9, {4, 4, 1}}, Case{8, {4, 4, 0}}, Case{0, {0}}}) {
        SCOPED_TRACE(c.games);
        // The hall before may still be renewing the stored list.
        ASSERT_TRUE(runUntil([] { return engine::Http::instance().pending() == 0; }));
        std::error_code ignored;
        fs::remove(engine::Files::writableDirectory() + CHallGameListScene::kListFileName, ignored);
        serveList(gameList(c.games, url("/icons/")));
        CHallGameListScene* hall = enterHall();
        auto* view = hall->layout()->findByName<engine::ListView>("GameListView");
        ASSERT_TRUE(runUntil([&] {
            return hall->games().size() == static_cast<std::size_t>(c.games) && view->itemCount() == c.lines.size();
        }));
        if (c.games > 0) {
            ASSERT_TRUE(runUntil([&] { return allIconsShown(hall); }));
        }
        EXPECT_EQ(visibleButtonsPerLine(hall), c.lines);
        if (c.games > 0) {
            const GameDetailWeb& last = *hall->games().back();
            EXPECT_EQ(last.button->findByName<engine::Text>("GameNameLabel")->string(),
                      "游戏" + std::to_string(c.games));
            EXPECT_TRUE(fs::is_regular_file(engine::Files::writableDirectory() + last.icon));
        }
    }
}

TEST_F(HallTest, AStoredIconIsShownWithoutARequest) {
    serveList(gameList(2, url("/icons/")));
    const std::string stored = engine::Files::writableDirectory();
    fs::copy_file(fs::path(MAHJONG_ASSETS) / "kit/round_red.png", stored + "game1.png");
    fs::copy_file(fs::path(MAHJONG_ASSETS) / "kit/round_red.png", stored + "game2.png");
    CHallGameListScene* hall = enterHall();
    ASSERT_TRUE(runUntil([&] { return allIconsShown(hall); }));
    frames(10);
    EXPECT_EQ(iconRequests(), 0);
}

TEST_F(HallTest, AHostileListWritesNothingOutsideItsOwnIconFiles) {
    engine::Settings::instance().setString("Account", "keeper");
    ASSERT_TRUE(engine::Settings::instance().flush());
    const std::string data = engine::Files::writableDirectory();
    const std::string settingsBefore = [&] {
        std::ifstream in(data + "settings.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    std::ofstream(data + "account.json") << "saved";
    const std::string root = url("/icons/");
    serveList(R"({"title": {"imageRoot": ")" + root + R"("}, "games": [
        {"name": "a", "icon": "../escape.png"}, {"name": "b", "icon": "/tmp/hall-absolute.png"},
        {"name": "c", "icon": "settings.json"}, {"name": "d", "icon": "account.json"},
        {"name": "e", "icon": "gamelist.json"}, {"name": "f", "icon": ".hidden"}, {"name": "g", "icon": "sub/x.png"},
        {"name": 5, "icon": 7, "iostoken": {}}, {"name": "ok", "icon": "fine.png"}]})");
    CHallGameListScene* hall = enterHall();
    ASSERT_TRUE(runUntil([&] { return hall->games().size() == 9; }));
    ASSERT_TRUE(runUntil([&] { return hall->games().back()->button->isVisible(); }));
    frames(10);

    EXPECT_EQ(iconRequests(), 1);
    EXPECT_FALSE(fs::exists(folder / "escape.png"));
    EXPECT_FALSE(fs::exists("/tmp/hall-absolute.png"));
    std::ifstream account(data + "account.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(account), {}), "saved");
    std::ifstream settings(data + "settings.json", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(settings), {}), settingsBefore);
    // The stored list is still the list, and reads back whole on the next entry.
    ASSERT_TRUE(ReadGameListJson(*engine::Files::readText(data + "gamelist.json")));
    for (std::size_t i = 0; i + 1 < hall->games().size(); ++i)
        EXPECT_FALSE(hall->games()[i]->button->isVisible()) << hall->games()[i]->icon;
}

TEST_F(HallTest, BrokenOrEmptyListsShowNothingAndHarmNothing) {
    for (const char* body : {"{not json", "", "[]", R"({"games": 12})", "\xff\xfe\x00garbage"}) {
        SCOPED_TRACE(body);
        serveList(body);
        CHallGameListScene* hall = enterHall();
        const int before = listRequests;
        hall->GetGameListWeb();
        ASSERT_TRUE(runUntil([&] { return listRequests > before; }));
        frames(10);
        EXPECT_TRUE(hall->games().empty());
    }
}

TEST_F(HallTest, ARebuildLeavesNoButtonOrReplyForADeletedEntry) {
    serveList(gameList(6, url("/icons/")));
    holdIcons = true;
    CHallGameListScene* hall = enterHall();
    ASSERT_TRUE(runUntil([&] { return hall->games().size() == 6; }));
    ASSERT_TRUE(runUntil([&] { return iconRequests() > 0; }));
    const engine::Weak<engine::Button> oldButton = hall->games().front()->button;

    // The list comes back shorter while the old icons are still on their way.
    serveList(gameList(2, url("/icons/")));
    CGameApp::Inst()->DispatchEvent(llEvt_UpdateHallGameList);
    ASSERT_TRUE(runUntil([&] { return hall->games().size() == 2 && oldButton.get() == nullptr; }));
    holdIcons = false;
    ASSERT_TRUE(runUntil([&] { return allIconsShown(hall); }));
    frames(30);
    EXPECT_EQ(hall->games().size(), 2u);
    EXPECT_EQ(visibleButtonsPerLine(hall), std::vector<int>{2});
}

TEST_F(HallTest, ThisGamesButtonLeadsToTheLobbyAndAnotherLaunchesOrDownloads) {
    engine::Settings::instance().setString("Account", "tester01");
    engine::Settings::instance().setString("Password", "0123456789abcdef0123");
    serveList(gameList(2, url("/icons/")));
    CHallGameListScene* hall = enterHall();
    ASSERT_TRUE(runUntil([&] { return allIconsShown(hall); }));
    frames(30);
    host->takeCalls();

    // Not installed: asks first, then offers the download of its package.
    drive("tap GameListView/GameBtn2");
    ASSERT_NE(CPopupBox::GetInst().GetTwoBtnBox(), nullptr);
    frames(30);
    drive("tap Button_OK");
    frames(30);
    std::vector<std::string> calls = host->takeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "downloadGame(http://127.0.0.1/game2.apk, com.game2)");

    // Installed: launched with the saved account in its launch URL.
    host->answers().gamesInstalled = true;
    drive("tap GameListView/GameBtn2");
    calls = host->takeCalls();
    bool launched = false;
    for (const std::string& call : calls)
        if (call.starts_with("launchGame(com.game2, game2") && call.find("tester01") != std::string::npos)
            launched = true;
    EXPECT_TRUE(launched) << ::testing::PrintToString(calls);

    // This game leads to the lobby, which replaces the hall: last, since the hall is gone then.
    // The first time, the pictures of the lobby are loaded on the way; once they are, the lobby comes at once.
    CGobalDataManager::GetInstance()->setGameResLoaded(false);
    drive("tap GameListView/GameBtn1");
    EXPECT_TRUE(CGobalDataManager::GetInstance()->getGameResLoaded());
    CLoadingCtrlLayer* loading = nullptr;
    for (engine::Node* child : hall->children())
        if (auto* layer = dynamic_cast<CLoadingCtrlLayer*>(child)) loading = layer;
    ASSERT_NE(loading, nullptr);
    loading->removeFromParent();
    CLoadingCtrlLayer::WaitForWorkers();
    CGameApp::Inst()->setMsgProcReady(true);
    drive("tap GameListView/GameBtn1");
    EXPECT_FALSE(CGameApp::Inst()->getMsgProcReady());  // the switch to the lobby stops message handling
}

TEST_F(HallTest, EnteredWithASavedAccountItLogsInByItselfAndALaunchedLoginGoesOn) {
    engine::Settings::instance().setString("Account", "tester01");
    engine::Settings::instance().setString("Password", "0123456789abcdef0123");
    CGameApp* app = CGameApp::Inst();
    app->bNetClosed = false;  // as once the client runs; the login then goes out to the login server
    CGobalDataManager::GetInstance()->setIsAutoLogin(true);
    UrlConfigArg launch;
    launch.bIsLogin = true;
    AppMgrForNotification::instance().newUrlConfigArg(launch);
    CGobalDataManager::GetInstance()->setGameResLoaded(false);

    enterHall();
    EXPECT_FALSE(CGobalDataManager::GetInstance()->getIsAutoLogin());
    EXPECT_TRUE(app->strLoginAccount.empty());  // not before a tenth of a second
    ASSERT_TRUE(runUntil([&] { return !app->strLoginAccount.empty(); }));
    EXPECT_EQ(app->strLoginAccount, "tester01");
    EXPECT_EQ(app->strLoginPassword, "0123456789abcdef0123");

    std::int32_t refused = 3;
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtLoginLobbyRlt, &refused);
    EXPECT_FALSE(CGobalDataManager::GetInstance()->getGameResLoaded());
    // Only the first answer counts: the hall stopped listening after it.
    std::int32_t accepted = 0;
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtLoginLobbyRlt, &accepted);
    EXPECT_FALSE(CGobalDataManager::GetInstance()->getGameResLoaded());

    // A second entry with a saved account, accepted this time: launched to log in, it goes on to the lobby.
    CGobalDataManager::GetInstance()->setIsAutoLogin(true);
    enterHall();
    frames(10);
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtLoginLobbyRlt, &accepted);
    EXPECT_TRUE(CGobalDataManager::GetInstance()->getGameResLoaded());
}

}  // namespace
