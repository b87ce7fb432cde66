#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scenes/base_scene.h"
#include "core/scenes/scene_factory.h"
#include "core/scenes/scene_tags.h"
#include "core/scenes/splash_scene.h"
#include "core/scenes/switch_scene.h"
#include "core/support/gobal_data_manager.h"
#include "net/wire/password_digest.h"
#include "platform/app_mgr_for_notification.h"
#include "platform/host.h"
#include "platform/recording_host.h"
#include "shell_fixture.h"

namespace {

using shelltest::ShellTest;

TEST(HorizontalBias, HalfOfTheHeightBeyondA640By960Layout) {
    struct Case {
        float width;
        float height;
        int bias;
    };
    const Case cases[] = {{640, 960, 0},  {720, 1280, 88},  {1080, 1920, 88}, {1080, 2340, 213},
                          {480, 800, 53}, {768, 1024, -53}, {360, 640, 88}};
    for (const Case& c : cases)
        EXPECT_EQ(ComputeHorizontalBias(c.width, c.height), c.bias) << c.width << " x " << c.height;
}

class StartUpTest : public ShellTest {
protected:
    void TearDown() override {
        platform::installHost(nullptr);
        AppMgrForNotification::instance().clearUrlConfig();
        delegate.reset();
        ShellTest::TearDown();
    }

    /// Launches the client as a host would, with these launch parameters.
    void launch(std::optional<std::string> params) {
        platform::RecordingHost::Answers answers;
        answers.launchParams = std::move(params);
        platform::installHost(std::make_shared<platform::RecordingHost>(answers));
        delegate = std::make_unique<AppDelegate>();
        ASSERT_TRUE(delegate->onLaunched());
        drawFrame();
        ASSERT_EQ(RunningSceneTag(), SceneTag_Splash);
    }

    static void saveAccount(const std::string& account, const std::string& digest) {
        engine::Settings::instance().setString("Account", account);
        engine::Settings::instance().setString("Password", digest);
    }

    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(StartUpTest, SplashDecidesAfterThreeSeconds) {
    const std::string savedDigest = ComplexMD5("saved-pw");
    struct Case {
        const char* name;
        std::optional<std::string> url;
        bool saved;
        int scene;
        std::string account;   // "Account" afterwards
        std::string password;  // "Password" afterwards
        std::string loadParams;
    };
    const Case cases[] = {
        {"launch with a user", "mjgame://alice:secret@login?arg1=a&arg2=b&arg3=1&arg4=2", false, SceneTag_HallGameList,
         "alice", ComplexMD5("secret"), "login"},
        {"launch with a digest", "mjgame://alice:" + savedDigest + "@login?arg1=a&arg2=b&arg3=1&arg4=2", true,
         SceneTag_HallGameList, "alice", savedDigest, "login"},
        // A request to log in that names nobody keeps the saved account.
        {"launch without a user", "mjgame://login?arg1=a&arg2=b&arg3=1&arg4=2", true, SceneTag_HallGameList, "bob",
         savedDigest, "login"},
        {"launch without a user or a saved account", "mjgame://login?arg1=a", false, SceneTag_Login, "", "", "login"},
        {"launch without a login", "mjgame://alice:secret@?arg1=a&arg2=b&arg3=1&arg4=2", false, SceneTag_Login, "", "",
         ""},
        {"saved account", std::nullopt, true, SceneTag_HallGameList, "bob", savedDigest, ""},
        {"nothing", std::nullopt, false, SceneTag_Login, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Settings::instance().open({});
        applink::setLoadParams({});
        AppMgrForNotification::instance().clearUrlConfig();
        calls.clear();
        if (c.saved) saveAccount("bob", savedDigest);
        launch(c.url);
        EXPECT_EQ(applink::loadParams(), c.loadParams);
        EXPECT_EQ(calls.front(), "init");
        EXPECT_EQ(AppMgrForNotification::instance().getUrlConfig() != nullptr, c.url.has_value());
        EXPECT_TRUE(CGobalDataManager::GetInstance()->getIsAutoLogin());
        EXPECT_FALSE(CGobalDataManager::GetInstance()->getGameResLoaded());

        advance(2.9f);
        EXPECT_EQ(RunningSceneTag(), SceneTag_Splash);
        advance(0.5f);
        EXPECT_EQ(RunningSceneTag(), c.scene);
        EXPECT_EQ(engine::Settings::instance().getString("Account"), c.account);
        EXPECT_EQ(engine::Settings::instance().getString("Password"), c.password);
        // Either screen has taken the automatic login over: the hall logs in itself, the login screen waits.
        EXPECT_FALSE(CGobalDataManager::GetInstance()->getIsAutoLogin());
        EXPECT_EQ(CPopupBox::GetInst().eDirection, CPopupBox::Direction_Ver);
        delegate.reset();
    }
}

TEST_F(StartUpTest, SplashLooksFinished) {
    launch(std::nullopt);
    advance(0.5f);
    // The splash fills the frame: no black left at the corners or the centre.
    for (engine::Vec2 at : {engine::Vec2{4, 4}, engine::Vec2{636, 1132}, engine::Vec2{320, 568}}) {
        const engine::Color4B pixel = pixelAt(at);
        EXPECT_GT(pixel.r + pixel.g + pixel.b, 30) << at.x << ", " << at.y;
    }
    shot("splash");
}

TEST_F(StartUpTest, ForegroundTellsTheSceneInOrderAndObeysHallMusic) {
    launch(std::nullopt);
    std::vector<std::string> order;
    engine::Director::instance().events().addCustomListener(kUpdateHallGameListEvent,
                                                            [&](engine::CustomEvent*) { order.emplace_back("hall"); });
    applink::handlers().raiseEnterForeground = [&] { order.emplace_back("foreground"); };
    applink::handlers().sendGetGamingNewest = [&] { order.emplace_back("newest"); };
    engine::Audio::instance().playMusic("HallRes/Sound/HallMusic.ogg");

    struct Case {
        int tag;
        bool hallMusic;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {SceneTag_HallGameList, true, {"hall", "foreground"}},
        {SceneTag_MainGame, false, {"newest", "foreground"}},
        {SceneTag_Lobby, true, {"foreground"}},
    };
    for (const Case& c : cases) {
        enterScene(c.tag);
        engine::Settings::instance().setBool("HallMusic", c.hallMusic);
        order.clear();
        applink::setEnterForeground(false);
        delegate->onBackground();
        EXPECT_TRUE(engine::Director::instance().isAnimationStopped());
        EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
        delegate->onForeground();
        EXPECT_FALSE(engine::Director::instance().isAnimationStopped());
        EXPECT_TRUE(applink::enterForeground());
        EXPECT_EQ(order, c.order) << c.tag;
        EXPECT_EQ(engine::Audio::instance().isMusicPlaying(), c.hallMusic) << c.tag;
    }
}

TEST_F(StartUpTest, LoadOptionAsksForALogin) {
    AppDelegate app;
    app.LoadOption("carol", "pw", 1, 2, 3, 4);
    EXPECT_EQ(applink::loadParams(), "login");
}

class SceneTest : public ShellTest {};

TEST_F(SceneTest, EnteringTheRunningSceneRestartsTheSessionButSwitchesNothing) {
    CSceneFactory::EnterScene(CSceneFactory::SceneName_Login, nullptr);
    advance(0.5f);
    ASSERT_EQ(RunningSceneTag(), SceneTag_Login);
    engine::Scene* login = running();
    applink::setMsgProcReady(true);
    calls.clear();
    CSceneFactory::EnterScene(CSceneFactory::SceneName_Login, nullptr);
    advance(0.5f);
    EXPECT_EQ(running(), login);
    EXPECT_EQ(calls, std::vector<std::string>{"relogin"});
    EXPECT_TRUE(applink::msgProcReady());

    int data = 7;
    CSceneFactory::EnterScene(CSceneFactory::SceneName_Reg, &data);
    EXPECT_FALSE(applink::msgProcReady());
    advance(0.1f);
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    advance(0.3f);
    EXPECT_EQ(RunningSceneTag(), SceneTag_Reg);
    EXPECT_EQ(CSceneFactory::GetUserData(running()), &data);
    EXPECT_EQ(calls.back(), "readyToReg");
    EXPECT_TRUE(applink::msgProcReady());
    EXPECT_EQ(CSceneFactory::CreateScene(static_cast<CSceneFactory::SceneName>(4)), nullptr);
}

TEST_F(SceneTest, HallMusicStartsWithTheHallAndRegisteredScreensAreBuilt) {
    int built = 0;
    CSceneFactory::SetBuilder(CSceneFactory::SceneName_HallGameList, [&] {
        ++built;
        return CBaseScene::create();
    });
    CSwitchScene::GetInst().EnterHallGameListScene(CSwitchScene::LobyTab_Default);
    advance(0.5f);
    CSceneFactory::SetBuilder(CSceneFactory::SceneName_HallGameList, nullptr);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(RunningSceneTag(), SceneTag_HallGameList);
    EXPECT_NE(dynamic_cast<CBaseScene*>(running()), nullptr);
    EXPECT_NE(std::find(played.begin(), played.end(), "HallRes/Sound/HallMusic.ogg"), played.end());
}

TEST_F(SceneTest, BaseSceneLayersLiveFromSetUpToExit) {
    engine::Ref<CBaseScene> scene = CBaseScene::create();
    ASSERT_NE(scene.get(), nullptr);
    engine::Node* node = engine::Node::create();
    scene->AddNode(static_cast<ELayerType>(3), node);
    EXPECT_EQ(node->parent(), nullptr);
    scene->AddNode(LayerType_Top, node);
    EXPECT_EQ(node->parent(), scene->GetLayer(LayerType_Top));
    EXPECT_EQ(scene->children().back(), scene->GetLayer(LayerType_Top));

    applink::setMsgProcReady(false);
    engine::Director::instance().replaceScene(scene);
    drawFrame();
    EXPECT_TRUE(applink::msgProcReady());
    enterScene(SceneTag_Login);
    EXPECT_EQ(scene->GetLayer(LayerType_Main), nullptr);
    scene->AddNode(LayerType_Main, engine::Node::create());
    scene->RemoveNode(LayerType_Top, node, true);
    EXPECT_EQ(node->parent(), scene->children().back());
}

}  // namespace
