/*
 * Sends touches to a button in a running scene and checks its look, the phases its listener hears
 * and the clicks. Press, move and release form one touch, and tap stands for a whole one. The
 * listener records every phase it is told of, while the click callback counts completed clicks
 * only, so a cancelled touch shows in the first and not in the second.
 */
#include "engine/ui/button.h"

#include "engine/ui/panel.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using ui_testing::UiTest;

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        // The base comes first, because it prepares the scene that the button is added to below.
        UiTest::SetUp();
        button = Button::create();
        button->setContentSize({100, 40});
        button->setPosition(160, 100);  // centred: covers x 110..210, y 80..120
        button->addTouchListener([this](Widget*, TouchPhase phase) { phases.push_back(phase); });
        button->setClickCallback([this](Widget*) { ++clicks; });
        scene()->addChild(button);
        // Runs a frame so that the button is part of the running scene before the first touch.
        step();
    }

    Button* button = nullptr;
    std::vector<TouchPhase> phases;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksWhenTheTouchEndsInside) {
    press({150, 100});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->shownState(), Button::State::Pressed);
    move({155, 105});
    release({155, 105});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(phases, (std::vector{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(ButtonTest, EndingOutsideCancelsWithoutAClick) {
    press({150, 100});
    move({300, 300});
    EXPECT_FALSE(button->isHighlighted());  // the finger left: the pressed look goes
    release({300, 300});
    EXPECT_EQ(clicks, 0);
    // A finger lifted outside ends the touch as Cancelled, so Ended always goes with a finger
    // inside here.
    EXPECT_EQ(phases.back(), TouchPhase::Cancelled);
}

TEST_F(ButtonTest, TakesNoTouchOutsideDisabledHiddenOrClipped) {
    tap({20, 20});
    button->setEnabled(false);
    tap({150, 100});
    EXPECT_EQ(button->shownState(), Button::State::Disabled);
    button->setEnabled(true);
    button->setVisible(false);
    tap({150, 100});
    EXPECT_EQ(clicks, 0);
    // Not even Began may arrive: the touch at (20, 20) misses the button, and the disabled and the
    // hidden button ignore touches in their own area.
    EXPECT_TRUE(phases.empty());

    // Inside a clipping panel only the part of the button that shows takes touches.
    button->setVisible(true);
    Panel* clip = Panel::create();
    clip->setContentSize({150, 200});  // the button's right part (x past 150) is cut away
    clip->setClipping(true);
    // Holds the button while it has no parent. Removing it drops the parent's reference, and
    // without this one it could be destroyed before addChild.
    Ref<Button> keep(button);
    button->removeFromParent();
    clip->addChild(button);
    scene()->addChild(clip);
    step();
    // x = 200 lies within the button, 110 to 210, but past the panel's edge at 150. The next tap
    // at 130 lies within both.
    tap({200, 100});
    EXPECT_EQ(clicks, 0);
    tap({130, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheTopmostOfTwoOverlappingButtonsTakesTheTouch) {
    Button* above = Button::create();
    above->setContentSize({100, 40});
    above->setPosition(160, 100);
    int aboveClicks = 0;
    above->setClickCallback([&](Widget*) { ++aboveClicks; });
    // Both buttons cover the same area, so only the higher order of 1 decides which one is
    // touched.
    scene()->addChild(above, 1);
    step();
    tap({160, 100});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ACallbackMayRemoveTheButton) {
    // The button leaves the scene while its own click is still being delivered, so the code that
    // calls back must cope with losing the parent's reference.
    button->setClickCallback([](Widget* self) { self->removeFromParent(); });
    tap({150, 100});
    step();
    EXPECT_EQ(scene()->childCount(), 0u);
}

}  // namespace
}  // namespace engine
