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

    view->scrollBy({30, 100});  // a wheel: along the view's direction only, and never past an end
    EXPECT_EQ(view->innerContainerPosition(), Vec2(0, -300));
    view->scrollBy({0, 1000});
    EXPECT_FLOAT_EQ(y(), 0);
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

/// Counts the ends of touches, as views that settle when let go see them.
class SettlingScrollView : public ScrollView {
public:
    void handleRelease(Vec2 world) override {
        ScrollView::handleRelease(world);
        ++settled;
    }
    int settled = 0;
};

TEST_F(ScrollViewTest, AWheelMovesTheViewUnderThePointerAndPressesNothing) {
    int clicks = 0;
    auto button = [&](Node* parent, Rect r) {
        Button* b = Button::create();
        b->setAnchorPoint({0, 0});
        b->setContentSize(r.size);
        b->setPosition(r.origin);
        b->setClickCallback([&](Widget*) { ++clicks; });
        parent->addChild(b);
        return b;
    };
    button(view->innerContainer(), {0, 500, 200, 100});  // shown at y 150 to 250
    button(view->innerContainer(), {0, 300, 200, 100});  // at y -50 to 50: cut off below the view
    button(scene(), {300, 100, 100, 100});
    step();

    struct Case {
        Vec2 at;
        ScrollView* moved;
        const char* where;
    };
    const Case cases[] = {
        {{150, 200}, view, "a button of the list"},
        {{150, 100}, view, "the list between its buttons"},
        {{150, 30}, nullptr, "the part of a button that the view cuts off"},
        {{350, 150}, nullptr, "a button outside the list"},
        {{20, 20}, nullptr, "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrollViewUnderWheel(scene(), c.at), c.moved) << c.where;

    // Turned towards the user, the wheel shows what lies further down, up to the end, and flings nothing.
    view->wheel(-100);
    EXPECT_FLOAT_EQ(y(), -300);
    EXPECT_FALSE(view->isAutoScrolling());
    view->wheel(1000);
    EXPECT_FLOAT_EQ(y(), -400);
    EXPECT_EQ(clicks, 0);

    // A popup over the list keeps it still once it shows.
    Panel* popup = Panel::create();
    popup->setContentSize({320, 480});
    popup->setTouchEnabled(true);
    popup->setVisible(false);
    scene()->addChild(popup, 10);
    EXPECT_EQ(scrollViewUnderWheel(scene(), {150, 200}), view);
    popup->setVisible(true);
    EXPECT_EQ(scrollViewUnderWheel(scene(), {150, 200}), nullptr);

    view->setDirection(ScrollDirection::Horizontal);
    view->setInnerContainerSize({1000, 200});
    view->jumpToLeft();
    view->wheel(-300);
    EXPECT_FLOAT_EQ(view->innerContainerPosition().x, -300);

    // A view that settles when let go (a carousel snapping to a panel) hears once the wheel has come to rest.
    auto* settling = make<SettlingScrollView>();
    settling->setContentSize({100, 100});
    settling->setInnerContainerSize({100, 300});
    scene()->addChild(settling);
    popup->setVisible(false);
    step();
    settling->wheel(-48);
    run(ScrollView::kWheelSettleSeconds / 2);
    settling->wheel(-48);
    run(ScrollView::kWheelSettleSeconds * 0.8f);
    EXPECT_EQ(settling->settled, 0) << "still turning";
    run(ScrollView::kWheelSettleSeconds * 0.4f);
    EXPECT_EQ(settling->settled, 1);
    run(1);
    EXPECT_EQ(settling->settled, 1);
    // While a finger holds the content, the wheel leaves it to the finger.
    press({50, 50});
    const float held = settling->innerContainerPosition().y;
    settling->wheel(-48);
    EXPECT_FLOAT_EQ(settling->innerContainerPosition().y, held);
    release({50, 50});
}

TEST_F(ScrollViewTest, ACrossDragOnAnInnerListScrollsTheOuterViewAndSelectsNothing) {
    // A vertical list of one button inside a horizontal carousel.
    view->setDirection(ScrollDirection::Horizontal);
    view->setInnerContainerSize({600, 200});
    ScrollView* list = ScrollView::create();
    list->setContentSize({100, 100});
    list->setPosition(20, 20);  // shown at 70..170 in the scene
    list->setInnerContainerSize({100, 300});
    view->innerContainer()->addChild(list);
    Button* child = Button::create();
    child->setContentSize({80, 40});
    child->setPosition(50, 280);  // the top of the list's content: shown at y 130..170... centred at 150
    int clicks = 0;
    child->setClickCallback([&](Widget*) { ++clicks; });
    list->innerContainer()->addChild(child);
    step();

    const float listY = list->innerContainerPosition().y;
    drag({120, 150}, {-60, 0}, 90);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(view->innerContainerPosition().x, -60, 1);
    EXPECT_FLOAT_EQ(list->innerContainerPosition().y, listY);

    // A drag along the list scrolls the list alone.
    drag({60, 150}, {0, 50}, 90);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(list->innerContainerPosition().y, listY + 50, 1);
    EXPECT_NEAR(view->innerContainerPosition().x, -60, 1);
}

/// A view of the program's own that takes every touch offered to it and tells when the finger leaves.
class GreedyScrollView : public ScrollView {
public:
    static GreedyScrollView* create() { return make<GreedyScrollView>(); }
    bool touchBegan(Touch* touch) override {
        handlePress(touch->location());
        return true;
    }
    void touchEnded(Touch* touch) override {
        handleRelease(touch->location());
        ++releases;
    }
    int releases = 0;
};

TEST_F(ScrollViewTest, ASubclassMayReplaceTheTouchSteps) {
    view->removeFromParent();
    GreedyScrollView* greedy = GreedyScrollView::create();
    greedy->setContentSize({200, 200});
    greedy->setPosition(50, 50);
    greedy->setInnerContainerSize({200, 600});
    scene()->addChild(greedy);
    step();
    drag({300, 300}, {0, 50}, 90);  // begins outside the view
    EXPECT_NEAR(greedy->innerContainerPosition().y, -350, 1);
    EXPECT_EQ(greedy->releases, 1);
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
