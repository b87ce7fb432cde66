/*
 * Runs the message boxes, the busy overlay and the match panels' pop animation inside a shell
 * scene, with taps and simulated time, and checks what is on screen and which action ran. Boxes
 * and overlay are shared objects that live on from one scene to the next, while the nodes they
 * show belong to the current scene. So many tests enter a new scene or show something twice and
 * check that nothing of the earlier state is left over. The orientation of a box follows from the
 * direction field or the scene's tag.
 */
#include <string>
#include <vector>

#include "core/popups/popup_box.h"
#include "core/popups/waitting_layer.h"
#include "core/scenes/scene_tags.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/render/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shell_fixture.h"

namespace {

using shelltest::ShellTest;

// Gives a fixed marker for a missing box or label, so a failed comparison prints it and does not
// crash.
std::string contentOf(engine::Widget* box) {
    auto* label = box ? box->findByName<engine::Text>("Label_Content") : nullptr;
    return label ? label->string() : "<none>";
}

class PopupTest : public ShellTest {
protected:
    CPopupBox& box = CPopupBox::GetInst();
    void SetUp() override {
        ShellTest::SetUp();
        // The box object is shared, and a landscape test leaves its direction changed; a test must
        // start from portrait.
        box.eDirection = CPopupBox::Direction_Ver;
        enterScene(SceneTag_HallGameList);
    }
    void showBusy() { CWaittingLayer::CreateInstance()->ShowWaittingLayer("正在加载…", nullptr); }
    // HasInstance comes first because CreateInstance would make an overlay just by being asked.
    bool busyShown() const { return CWaittingLayer::HasInstance() && CWaittingLayer::CreateInstance()->parent(); }
};

TEST_F(PopupTest, OneButtonBoxReplacesTheLastAndTakesTheBusyOverlayAway) {
    showBusy();
    box.ShowPopupBox(nullptr, "ignored", nullptr);
    // Without a parent no box appears, but the busy overlay is taken away all the same.
    EXPECT_FALSE(busyShown());
    EXPECT_EQ(boxesOnScreen(), 0);

    std::vector<std::string> pressed;
    box.ShowPopupBox(running(), "第一条", [&](engine::Widget*) { pressed.emplace_back("first"); });
    box.ShowPopupBox(running(), "第二条", [&](engine::Widget*) { pressed.emplace_back("second"); });
    // The second message takes the place of the first, and with it the action: the tap below must
    // run only the second callback.
    EXPECT_EQ(boxesOnScreen(), 1);
    engine::Widget* shown = box.GetBox(CPopupBox::Direction_Ver);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(contentOf(shown), "第二条");
    EXPECT_EQ(shown->localZOrder(), CPopupBox::kBoxZOrder);
    EXPECT_EQ(shown->position().y, static_cast<float>(applink::horizontalBias()));
    EXPECT_EQ(shown->findByName<engine::Text>("Label_Content")->textColor(), CPopupBox::kContentColor);
    shot("popup_portrait");

    tap(shown->findByName("Button_OK"));
    EXPECT_EQ(pressed, std::vector<std::string>{"second"});
    EXPECT_EQ(boxesOnScreen(), 0);
    EXPECT_FALSE(box.IsPopupBoxShow());
}

TEST_F(PopupTest, LandscapeBoxIsTurnedIntoThePortraitFrame) {
    enterScene(SceneTag_Lobby);
    box.eDirection = CPopupBox::Direction_Hor;
    // Here a null parent still brings up a box, unlike in ShowPopupBox.
    PopupLayer::CreatePopupLayerOneBtn(nullptr, "提示", "横屏消息", -1, -1);
    engine::Widget* shown = box.GetBox(CPopupBox::Direction_Hor);
    ASSERT_NE(shown, nullptr);
    // The whole box is turned, so its layout can stay the same as in landscape.
    EXPECT_EQ(shown->rotation(), 90);
    drawFrame();
    // Turned, the 960 x 640 layout fills the design width and sits between the two bias strips.
    const engine::Rect area = shown->worldRect();
    EXPECT_NEAR(area.origin.x, 0, 0.5);
    EXPECT_NEAR(area.size.width, 640, 0.5);
    EXPECT_NEAR(area.origin.y, applink::horizontalBias(), 2);
    shot("popup_landscape");
    tap(shown->findByName("Button_OK"));
    EXPECT_FALSE(box.IsPopupBoxShow());
}

// A reused confirmation box must confirm the question it shows, not the one it was first built for.
TEST_F(PopupTest, TwoButtonBoxRunsTheActionOfTheTextItShows) {
    std::vector<std::string> ran;
    box.ShowPopBoxTwoBtn(nullptr, "确定退出游戏吗？", [&](engine::Widget*) { ran.emplace_back("exit"); });
    box.ShowPopBoxTwoBtn(nullptr, "重新连接吗？", [&](engine::Widget*) { ran.emplace_back("retry"); });
    EXPECT_EQ(boxesOnScreen(), 1);
    engine::Widget* shown = box.GetTwoBtnBox();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(contentOf(shown), "重新连接吗？");
    shot("popup_two_buttons");

    tap(shown->findByName("Button_OK"));
    EXPECT_EQ(ran, std::vector<std::string>{"retry"});
    EXPECT_EQ(boxesOnScreen(), 0);

    // Cancel closes without acting, and the next box is a fresh one.
    box.ShowPopBoxTwoBtn(nullptr, "确定退出游戏吗？", [&](engine::Widget*) { ran.emplace_back("exit"); });
    tap(box.GetTwoBtnBox()->findByName("Button_Cancel"));
    // The list still holds only the earlier retry, so Cancel did not run the exit action.
    EXPECT_EQ(ran, std::vector<std::string>{"retry"});
    EXPECT_EQ(box.GetTwoBtnBox(), nullptr);

    // An action that asks the next question leaves that question open.
    box.ShowPopBoxTwoBtn(nullptr, "第一问", [&](engine::Widget*) {
        box.ShowPopBoxTwoBtn(nullptr, "第二问", [&](engine::Widget*) { ran.emplace_back("second"); });
    });
    tap(box.GetTwoBtnBox()->findByName("Button_OK"));
    // If the first box were closed after its action had run, the question asked by that action
    // would be closed with it.
    ASSERT_NE(box.GetTwoBtnBox(), nullptr);
    EXPECT_EQ(contentOf(box.GetTwoBtnBox()), "第二问");
    tap(box.GetTwoBtnBox()->findByName("Button_OK"));
    EXPECT_EQ(ran, (std::vector<std::string>{"retry", "second"}));
}

TEST_F(PopupTest, BusyOverlayGivesUpOnceAfter42Seconds) {
    showBusy();
    CWaittingLayer* overlay = CWaittingLayer::CreateInstance();
    EXPECT_EQ(overlay->parent(), running());
    EXPECT_EQ(overlay->localZOrder(), CWaittingLayer::kZOrder);
    shot("busy_overlay");
    const float turned = overlay->GetBar()->rotation();
    // 41.5 s is just short of the limit of 42 s; the 0.6 s that follow bring it to 42.1 s.
    advance(41.5f, 0.1f);
    EXPECT_TRUE(busyShown());
    EXPECT_NE(overlay->GetBar()->rotation(), turned);
    EXPECT_EQ(boxesOnScreen(), 0);
    advance(0.6f, 0.1f);
    EXPECT_FALSE(busyShown());
    ASSERT_EQ(boxesOnScreen(), 1);
    EXPECT_EQ(contentOf(box.GetBox(CPopupBox::Direction_Ver)), CGameMsgBoxString::GetContent("msgValiBusy"));
    // A timer left running would bring up the message again within this further minute.
    advance(60, 0.5f);
    EXPECT_EQ(boxesOnScreen(), 1);

    // Shown again, it counts from the start.
    showBusy();
    // 40 s is below the limit only if the count began again at zero; time left over from the first
    // showing would end the overlay early.
    advance(40, 0.5f);
    EXPECT_TRUE(busyShown());
}

TEST_F(PopupTest, BusyOverlaySwallowsTouchesAndNeverSitsOnTwoParents) {
    int clicks = 0;
    engine::Button* below = engine::Button::create("kit/button_gold.png");
    below->setPosition(320, 568);
    below->setClickCallback([&](engine::Widget*) { ++clicks; });
    running()->addChild(below);
    showBusy();
    // The tap falls on the button's place, but the overlay lies above it and takes the touch.
    tap(below);
    EXPECT_EQ(clicks, 0);

    engine::Layer* other = engine::Layer::create();
    running()->addChild(other);
    CWaittingLayer::CreateInstance()->ShowWaittingLayer(other, "其他", nullptr);
    // The overlay was still on the scene when it was shown again; it must leave that parent before
    // it joins the new one.
    EXPECT_EQ(CWaittingLayer::CreateInstance()->parent(), other);
    // Moved to another parent, the bar keeps turning.
    const float turned = CWaittingLayer::CreateInstance()->GetBar()->rotation();
    advance(0.35f);
    EXPECT_NE(CWaittingLayer::CreateInstance()->GetBar()->rotation(), turned);
    // The two hide calls differ: the Hori one leaves this overlay up, and only ShowHoldLayer with
    // false removes it.
    CHoldOnLayer::GetInst().ShowHoldLayerHori(nullptr, false);
    EXPECT_TRUE(busyShown());
    CHoldOnLayer::GetInst().ShowHoldLayer(nullptr, false);
    EXPECT_FALSE(busyShown());
    tap(below);
    // The same tap now gets through, so it was the overlay that held back the first one.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupTest, OverlayAndConfirmationCardTurnOnLandscapeScenesOnly) {
    struct Case {
        int tag;
        float degrees;
    };
    // Only the lobby and the main game are turned. The last row takes the tag value after the game
    // list's, which must stay upright as well.
    const Case cases[] = {{SceneTag_Lobby, 90}, {SceneTag_MainGame, 90},    {SceneTag_Splash, 0},
                          {SceneTag_Login, 0},  {SceneTag_HallGameList, 0}, {SceneTag_HallGameList + 1, 0}};
    for (const Case& c : cases) {
        enterScene(c.tag);
        CHoldOnLayer::GetInst().ShowHoldLayer(nullptr, true);
        EXPECT_EQ(CWaittingLayer::CreateInstance()->rotation(), c.degrees) << c.tag;
        box.ShowPopBoxTwoBtn(nullptr, "问题", nullptr);
        // In the two-button box it is the card image that is turned, not the box as a whole as
        // with the one-button kind.
        EXPECT_EQ(box.GetTwoBtnBox()->findByName("Image_Popupbg")->rotation(), c.degrees) << c.tag;
        box.ClosePopupBox();
        EXPECT_FALSE(box.IsPopupBoxShow()) << c.tag;
    }
}

// The popups outlive every scene; a box that went with its scene must not be touched again.
TEST_F(PopupTest, BoxesOfAFinishedSceneAreForgotten) {
    box.ShowPopupBox(running(), "旧场景", nullptr);
    box.ShowPopBoxTwoBtn(nullptr, "旧问题", nullptr);
    showBusy();
    enterScene(SceneTag_Login);
    // Nodes of the old scene may still be held by the frame pool; draining it lets them go before
    // the boxes are asked for.
    engine::FramePool::drain();
    EXPECT_EQ(box.GetBox(CPopupBox::Direction_Ver), nullptr);
    EXPECT_EQ(box.GetTwoBtnBox(), nullptr);

    // With no box left, this call and the next have nothing to act on and must simply return.
    box.SetContent("无处可写");
    box.RemovePopupFromParent();
    box.ShowPopBoxTwoBtn(nullptr, "新问题", nullptr);
    // A new box is built; the remembered one would have been a pointer into the old scene.
    EXPECT_EQ(boxesOnScreen(), 1);
    EXPECT_EQ(contentOf(box.GetTwoBtnBox()), "新问题");
    EXPECT_FALSE(busyShown());
}

// A scene that ends clears the timers of everything on it, the busy overlay's included.
TEST_F(PopupTest, BusyOverlayLeftOnAFinishedSceneStillTurnsAndGivesUpOnTheNextParent) {
    showBusy();
    enterScene(SceneTag_Login);
    engine::FramePool::drain();
    engine::Layer* loading = engine::Layer::create();
    running()->addChild(loading);
    CWaittingLayer* overlay = CWaittingLayer::CreateInstance();
    // The overlay object is the one from before, so this call has to start its turning and its
    // time limit again.
    overlay->ShowWaittingLayer(loading, "正在加载…", nullptr);
    ASSERT_EQ(overlay->parent(), loading);
    const float turned = overlay->GetBar()->rotation();
    advance(0.35f);
    EXPECT_NE(overlay->GetBar()->rotation(), turned);
    // With the 0.35 s above this makes 42.35 s, just past the limit.
    advance(42, 0.5f);
    EXPECT_FALSE(busyShown());
    EXPECT_EQ(boxesOnScreen(), 1);
}

TEST_F(PopupTest, MatchPanelsPopInOverTheirAncestorsAndOut) {
    // A null panel must be ignored.
    CPopupNodeAction::PlayPopupLayerAction(nullptr, true, 1);
    // With the running scene the chain has seven nodes, index 0 to 6, and the panel is the last.
    // So size - 4 = 3 is its third ancestor and size - 6 = 1 its fifth.
    std::vector<engine::Node*> chain{running()};
    for (int i = 0; i < 6; ++i) {
        engine::Node* next = engine::Node::create();
        chain.back()->addChild(next);
        chain.push_back(next);
    }
    engine::Node* panel = chain.back();
    engine::Node* third = chain[chain.size() - 4];
    engine::Node* fifth = chain[chain.size() - 6];
    panel->setVisible(false);
    CPopupNodeAction::PlayPopupLayerAction(panel, true, 0.8f);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->scale(), 0);
    EXPECT_EQ(third->localZOrder(), CPopupNodeAction::kShownZOrder);
    EXPECT_EQ(fifth->localZOrder(), CPopupNodeAction::kShownZOrder);
    // The ancestor between those two, index 2, keeps its order: only chosen levels are raised, not
    // the whole chain.
    EXPECT_EQ(chain[chain.size() - 5]->localZOrder(), 0);
    advance(0.25f);
    // The third argument is the size the panel grows to, here 0.8 and not full size.
    EXPECT_FLOAT_EQ(panel->scale(), 0.8f);

    CPopupNodeAction::PlayPopupLayerAction(panel, false, 0.8f);
    // The order drops as soon as hiding begins, while the panel itself stays visible until it has
    // shrunk.
    EXPECT_EQ(third->localZOrder(), CPopupNodeAction::kHiddenZOrder);
    EXPECT_TRUE(panel->isVisible());
    advance(0.25f);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->scale(), 0);
}

}  // namespace
