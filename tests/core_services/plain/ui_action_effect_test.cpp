/*
 * Plays the ready-made interface animations on a panel in a test scene and checks the state right
 * after the call, on the way and at the end. Simulated time is advanced slightly past the length
 * of an animation, so that its closing step has run before the checks. The slides share a static
 * running flag and a static source for the horizontal bias, which the fixture sets before a test;
 * it clears the source afterwards.
 */
#include "core/effects/ui_action_effect.h"

#include <gtest/gtest.h>

#include "engine/ui/widget.h"
#include "engine_scene/scene_fixture.h"

namespace {

using engine::testing::SceneFixture;

constexpr int kBias = 88;

/// A visible area of 720 x 1280 and a horizontal bias of 88, with a panel in the running scene.
class UIActionEffectTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        CUIActionEffect::SetHorizontalBiasSource([] { return kBias; });
        // The flag is static, and one left set by an earlier test would make the trust panel
        // ignore its first slide.
        CUIActionEffect::_bActionRunning = false;
        panel = engine::Node::create();
        scene->addChild(panel);
    }
    void TearDown() override {
        // The source is static too and is removed so that it does not reach tests outside this
        // fixture.
        CUIActionEffect::SetHorizontalBiasSource(nullptr);
        panel.reset();
        SceneFixture::TearDown();
    }

    static void expectAt(const engine::Node* node, engine::Vec2 at) {
        EXPECT_NEAR(node->position().x, at.x, 0.01);
        EXPECT_NEAR(node->position().y, at.y, 0.01);
    }

    engine::Ref<engine::Node> panel;
};

TEST_F(UIActionEffectTest, PopupGrowsInAndShrinksAway) {
    panel->setVisible(false);
    CUIActionEffect::PlayPopupAction(CUIActionEffect::PopState_Show, panel, {});
    EXPECT_TRUE(panel->isVisible());
    // Showing resets the panel at once to no opacity and no size, so that it grows from nothing
    // whatever its state was before.
    EXPECT_EQ(panel->opacity(), 0);
    EXPECT_FLOAT_EQ(panel->scale(), 0);
    advance(0.25);
    EXPECT_EQ(panel->opacity(), 255);
    EXPECT_FLOAT_EQ(panel->scale(), 1);

    CUIActionEffect::PlayPopupAction(CUIActionEffect::PopState_Hide, panel, {});
    // A panel being hidden must stay visible until it has shrunk; hiding it at the start would cut
    // the animation off.
    EXPECT_TRUE(panel->isVisible());
    advance(0.25);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->opacity(), 0);
    // A null panel must be tolerated; the test only needs the call to return.
    CUIActionEffect::PlayPopupAction(CUIActionEffect::PopState_Show, nullptr, {});
}

TEST_F(UIActionEffectTest, TrustPanelSlidesOnceAndASecondCallMeanwhileIsIgnored) {
    CUIActionEffect::PlayTrustRoofAction(CUIActionEffect::PopState_Hide, panel, {});
    advance(0.25);
    // Not ignored, this would start a new half-second slide that ends only at 0.75 s.
    CUIActionEffect::PlayTrustRoofAction(CUIActionEffect::PopState_Hide, panel, {});
    advance(0.3);
    EXPECT_FALSE(panel->isVisible());
    // Hidden, the panel rests one screen width to the right of its shown place: 720 - 88 = 632
    // against -88.
    expectAt(panel, {720 - kBias, 0});
    EXPECT_FALSE(CUIActionEffect::_bActionRunning);

    CUIActionEffect::PlayTrustRoofAction(CUIActionEffect::PopState_Show, panel, {});
    EXPECT_TRUE(panel->isVisible());
    advance(0.55);
    expectAt(panel, {-kBias, 0});
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(UIActionEffectTest, SlideOfAPanelThatDiedWithItsSceneBlocksNoOther) {
    CUIActionEffect::PlayTrustRoofAction(CUIActionEffect::PopState_Hide, panel, {});
    advance(0.1);
    // The panel goes 0.2 s before its slide is over, so the step that would end the slide normally
    // never comes.
    panel->removeFromParent();
    panel.reset();
    advance(0.1);

    engine::Ref<engine::Node> next = engine::Node::create();
    scene->addChild(next);
    CUIActionEffect::PlayTrustRoofAction(CUIActionEffect::PopState_Hide, next, {});
    // 0.55 s is enough for one half-second slide, so the new one must have started at once and not
    // waited for the lost one.
    advance(0.55);
    EXPECT_FALSE(next->isVisible());
    expectAt(next, {720 - kBias, 0});
}

TEST_F(UIActionEffectTest, PressedButtonLeavesAFadingCopyThatVanishes) {
    for (const bool hideAfter : {false, true}) {
        SCOPED_TRACE(hideAfter);
        // The button of the first round is removed, or the count of two children below would be
        // wrong in the second.
        panel->removeAllChildren();
        engine::Widget* button = engine::Widget::create();
        button->setName("Button_ok");
        button->setPosition(100, 200);
        panel->addChild(button, 3);

        CUIActionEffect::PlayPressBtnAction(button, hideAfter);
        ASSERT_EQ(panel->childCount(), 2u);
        EXPECT_EQ(button->localZOrder(), 10);
        // The order of the children is not relied on: of the two, the copy is the one that is not
        // the button.
        const engine::Node* ghost =
            panel->children().front() == button ? panel->children().back() : panel->children().front();
        // The copy lies one above the button's old order, 3 + 1 = 4, and the button itself is
        // raised to 10, so it covers its copy.
        EXPECT_EQ(ghost->localZOrder(), 4);
        EXPECT_EQ(ghost->opacity(), 40);
        EXPECT_EQ(ghost->name(), "Button_ok");
        expectAt(ghost, {100, 200});

        advance(0.25);
        EXPECT_EQ(panel->childCount(), 1u);
        EXPECT_EQ(button->isVisible(), !hideAfter);
    }
    engine::Ref<engine::Widget> orphan = engine::Widget::create();
    CUIActionEffect::PlayPressBtnAction(orphan, true);
    // Without a parent there is nowhere to put the copy, and the call leaves the button visible
    // even though hiding was asked for.
    EXPECT_TRUE(orphan->isVisible());
}

TEST_F(UIActionEffectTest, TaskToastShowsForThreeSecondsThenHidesWithItsParent) {
    engine::Node* toast = engine::Node::create();
    panel->addChild(toast);
    panel->setVisible(false);
    toast->setVisible(false);

    CUIActionEffect::PlayFinsihTask(CUIActionEffect::PopState_Show, toast);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(toast->isVisible());
    advance(1);
    EXPECT_FLOAT_EQ(toast->scale(), 1);
    EXPECT_EQ(toast->opacity(), 255);
    // 1 + 2.3 = 3.3 s is still inside the toast's time on screen; the next 0.2 s, 3.5 s in all,
    // are past its end.
    advance(2.3);
    EXPECT_TRUE(panel->isVisible());
    advance(0.2);
    EXPECT_FALSE(toast->isVisible());
    EXPECT_FALSE(panel->isVisible());

    panel->setVisible(true);
    toast->setVisible(true);
    CUIActionEffect::PlayFinsihTask(CUIActionEffect::PopState_Hide, toast);
    // Hiding by request has no three-second wait, so a quarter of a second is enough.
    advance(0.25);
    EXPECT_FALSE(toast->isVisible());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(UIActionEffectTest, RankListMovesByTheButtonsNameAndHidesIt) {
    struct Case {
        const char* button;
        engine::Vec2 to;
    };
    const Case cases[] = {{"Button_challenge_ranklist_down", {280, 440}}, {"Button_challenge_ranklist_up", {280, 640}}};
    // The panel is not put back between rounds: the second starts at (280, 440), where the first
    // ended, and must still reach its own target.
    for (const Case& c : cases) {
        engine::Node* button = engine::Node::create();
        button->setName(c.button);
        panel->addChild(button);
        CUIActionEffect::PlayRankListAction(panel, button);
        EXPECT_FALSE(button->isVisible()) << c.button;
        advance(0.55);
        expectAt(panel, c.to);
    }
}

TEST_F(UIActionEffectTest, SwingGoesToAndFroUntilStopped) {
    CUIActionEffect::PlaySwingAction(panel, false);
    advance(2);
    // One way of the swing takes 2 s and ends near 40 degrees, the way back another 2 s; a degree
    // of tolerance allows for the frame steps.
    EXPECT_NEAR(panel->rotation(), 40, 1);
    advance(2);
    EXPECT_NEAR(panel->rotation(), 0, 1);
    // One more second brings the panel into mid-swing, so stopping has to hold it there.
    advance(1);
    CUIActionEffect::PlaySwingAction(panel, true);
    const float stoppedAt = panel->rotation();
    advance(1);
    EXPECT_FLOAT_EQ(panel->rotation(), stoppedAt);
}

}  // namespace
