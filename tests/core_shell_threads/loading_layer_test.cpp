#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/app/loading_ctrl_layer.h"
#include "core/scenes/scene_tags.h"
#include "core/scenes/switch_scene.h"
#include "core/support/gobal_data_manager.h"
#include "core_shell/shell_fixture.h"
#include "engine/render/sprite_frame.h"

namespace {

using shelltest::ShellTest;

// The software renderer draws on this thread alone, so that the race checker watches only our own threads.
[[maybe_unused]] const bool kOneRendererThread = ::setenv("LP_NUM_THREADS", "0", 0) == 0;

class LoadingLayerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        enterScene(SceneTag_HallGameList);
    }
    CLoadingCtrlLayer* loadingLayer() const {
        for (engine::Node* child : running()->children())
            if (auto* layer = dynamic_cast<CLoadingCtrlLayer*>(child)) return layer;
        return nullptr;
    }
    /// Runs frames until the lobby was asked for, or gives up after a minute of real time.
    bool waitForLobby() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < until) {
            drawFrame(kFrame);
            if (std::count(calls.begin(), calls.end(), "enterLobby") > 0) return true;
        }
        return false;
    }
};

TEST_F(LoadingLayerTest, FirstWayIntoTheLobbyLoadsTheTableThenEntersIt) {
    CSwitchScene::GetInst().EnterLobbyScene();
    EXPECT_TRUE(CGobalDataManager::GetInstance()->getGameResLoaded());
    CLoadingCtrlLayer* layer = loadingLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(CWaittingLayer::CreateInstance()->parent(), layer);
    shot("loading");

    ASSERT_TRUE(waitForLobby());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "enterLobby"), 1);
    engine::SpriteFrameCache& frames = engine::Director::instance().spriteFrames();
    EXPECT_NE(frames.find("1.png"), nullptr);
    EXPECT_NE(frames.find("chow_0.png"), nullptr);
    // Pictures the assets lack are named once each, and their sheets skipped.
    const auto skipped = std::count_if(logLines.begin(), logLines.end(), [](const std::string& line) {
        return line.find("Game/Start/Expression.png") != std::string::npos && line.find("skipped") != std::string::npos;
    });
    EXPECT_EQ(skipped, 1);

    // Later ways in go straight to the lobby.
    calls.clear();
    CSwitchScene::GetInst().EnterLobbyScene();
    EXPECT_EQ(calls, std::vector<std::string>{"enterLobby"});
    advance(0.1f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "enterLobby"), 1);
}

// A layer may leave the scene while its worker still runs: the worker's state stays its own, and every worker
// is waited for.
TEST_F(LoadingLayerTest, LayersThatLeaveEarlyLeaveTheirWorkersWhole) {
    for (int i = 0; i < 2; ++i) {
        CLoadingCtrlLayer* layer = CLoadingCtrlLayer::create();
        running()->addChild(layer);
        layer->removeFromParent();
    }
    enterScene(SceneTag_Login);
    engine::FramePool::drain();
    EXPECT_EQ(CLoadingCtrlLayer::WorkerCount(), 2u);
    CLoadingCtrlLayer::WaitForWorkers();
    EXPECT_EQ(CLoadingCtrlLayer::WorkerCount(), 0u);
    advance(0.1f);
    EXPECT_TRUE(calls.empty());
}

TEST(PreloadList, EveryCallInBothVoicesOnce) {
    const std::vector<std::string> names = CLoadingCtrlLayer::PreloadedEffects();
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (const char* name : {"Audio/1-1.ogg", "Audio/34-2.ogg", "Audio/kong-1.ogg", "Audio/kong-2.ogg",
                             "Audio/anKong-2.ogg", "Audio/effect/DealSound.ogg"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(names.size(), 34u * 2 + 8 + 6 * 2);
}

}  // namespace
