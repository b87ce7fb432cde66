#include "engine/ui/scroll_view.h"

#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using ui_testing::UiTest;

/// A 200 x 200 view at (50, 50) over 200 x 600 of content: vertically it can move by 400 points.
class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = ScrollView::create();
        view->setContentSize({200, 200});
        view->setPosition(50, 50);
        view->setInnerContainerSize({200, 600});
        view->addEventListener([this](ScrollView*, ScrollEvent event) { events.push_back(event); });
        scene()->addChild(view);
        step();
    }
    float y() const { return view->innerContainerPosition().y; }
    bool saw(ScrollEvent event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    ScrollView* view = nullptr;
    std::vector<ScrollEvent> events;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndScrollsToAPercentInTime) {
    EXPECT_FLOAT_EQ(y(), -400);
    EXPECT_FLOAT_EQ(view->percentVertical(), 0);
    view->scrollToPercentVertical(50, 0.5f);
    EXPECT_TRUE(view->isAutoScrolling());
    step();
    EXPECT_GT(y(), -400);
    EXPECT_LT(y(), -200);
    run(0.6f);
    EXPECT_FLOAT_EQ(y(), -200);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_TRUE(saw(ScrollEvent::AutoScrollEnded));

    view->jumpToBottom();
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_TRUE(saw(ScrollEvent::ScrolledToBottom));
    view->jumpToTop();
    EXPECT_FLOAT_EQ(view->percentVertical(), 0);
}

TEST_F(ScrollViewTest, HorizontalPercentsRunFromTheLeftEnd) {
    view->setDirection(ScrollDirection::Horizontal);
    view->setInnerContainerSize({1000, 200});
    view->jumpToPercentHorizontal(25);
    EXPECT_FLOAT_EQ(view->innerContainerPosition().x, -200);
    EXPECT_FLOAT_EQ(view->percentHorizontal(), 25);
}

TEST_F(ScrollViewTest, ADragMovesTheContentAndASlowReleaseStopsIt) {
    // Upwards by 100 points, slowly (over two seconds), so no fling follows.
    drag({150, 100}, {0, 100}, 120);
    EXPECT_NEAR(y(), -300, 0.5f);
    EXPECT_TRUE(saw(ScrollEvent::Scrolling));
    run(0.5f);
    EXPECT_NEAR(y(), -300, 0.5f);
}

TEST_F(ScrollViewTest, AFlingCarriesOnWithInertiaOnTheClockAndSlowsDown) {
    drag({150, 60}, {0, 100}, 5);  // 100 points in 5 frames: 1200 points a second
    const float released = y();
    EXPECT_TRUE(view->isAutoScrolling());
    step();
    const float afterOne = y();
    EXPECT_GT(afterOne, released);
    step();
    EXPECT_LT(y() - afterOne, afterOne - released);  // slower each frame
    run(3);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_GE(y(), -400);
    EXPECT_LE(y(), 0);

    view->jumpToTop();
    view->setInertiaEnabled(false);
    drag({150, 60}, {0, 100}, 5);
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, PastAnEndItBouncesBackOrStopsAtTheEnd) {
    // Downwards at the top: the content follows at half speed, then springs back.
    drag({150, 200}, {0, -100}, 60);
    EXPECT_NEAR(y(), -450, 1);
    EXPECT_TRUE(saw(ScrollEvent::BouncedTop));
    run(ScrollView::kBounceSeconds + 0.1f);
    EXPECT_NEAR(y(), -400, 0.01f);

    view->setBounceEnabled(false);
    drag({150, 200}, {0, -100}, 60);
    EXPECT_FLOAT_EQ(y(), -400);
}

TEST_F(ScrollViewTest, ADragThatBeginsOnAChildButtonScrollsAndCancelsThePress) {
    Button* child = Button::create();
    child->setContentSize({100, 40});
    child->setPosition(100, 500);  // in the content; shown at y 50 + (500 - 400) = 150 in the scene
    std::vector<TouchPhase> phases;
    int clicks = 0;
    child->addTouchListener([&](Widget*, TouchPhase phase) { phases.push_back(phase); });
    child->setClickCallback([&](Widget*) { ++clicks; });
    view->innerContainer()->addChild(child);
    step();

    // A small wobble stays a press and clicks.
    press({150, 150});
    move({152, 153});
    release({152, 153});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(y(), -400);

    phases.clear();
    drag({150, 150}, {0, 60}, 90);
    EXPECT_EQ(clicks, 1);
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Cancelled);
    EXPECT_FALSE(child->isHighlighted());
    EXPECT_NEAR(y(), -340, 1);
}

TEST_F(ScrollViewTest, ClipsTouchesToTheView) {
    Button* child = Button::create();
    child->setContentSize({100, 40});
    child->setPosition(100, 100);  // shown at y 50 + (100 - 400) = -250: scrolled away below the view
    int clicks = 0;
    child->setClickCallback([&](Widget*) { ++clicks; });
    view->innerContainer()->addChild(child);
    step();
    tap(child->convertToWorldSpace({50, 20}));
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
