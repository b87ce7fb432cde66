/*
 * Checks which events the hall's carousel raises, and when, by sending touches through the
 * director's dispatcher and stepping the clock by hand. The fixture loads a layout with a
 * ScrollViewEx and records its events with the content position and the auto scroll state at that
 * moment. The tests compare this record with the movement they see between frames. One test also
 * puts a plain scroll view through the same drag to show that both end at the same place.
 */
#include "hall/widgets/scroll_view_ex.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "hall/widgets/scroll_view_ex_reader.h"
#include "touch_fixture.h"

namespace {

using engine::Vec2;
using Type = ScrollViewEx::EventType;

/// A carousel as the lobby has it: 200 x 200 points at (60, 140) over 800 points of content, which can move
/// 600 points to the left.
std::string carouselLayout(const std::string& element) {
    // The placeholder {0} fills both the opening and the closing tag, so the same page can be
    // built with the plain scroll view for comparison.
    return fmt::format(R"(<layout>
  <panel name="Panel_Hall" width="320" height="480">
    <{0} name="ArenaScrollView" x="60" y="140" width="200" height="200" direction="horizontal" inner-width="800">
      <panel name="Panel_Game" x="300" y="20" width="120" height="160"/>
    </{0}>
  </panel>
</layout>)",
                       element);
}

// The values are taken inside the callback, since the position and the fling may have changed by
// the time a test looks.
struct Seen {
    Type type;
    float x;          // where the content stood
    bool autoScroll;  // what GetAutoScroll said
};

class ScrollViewExTest : public hall_testing::TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        root = engine::LayoutLoader::loadFromText(carouselLayout(ScrollViewExReader::kElement), "Hall.xml");
        ASSERT_NE(root, nullptr);
        scene()->addChild(root);
        view = root->findByName<ScrollViewEx>("ArenaScrollView");
        ASSERT_NE(view, nullptr);
        view->addEventListener([this](engine::Object* sender, Type type) {
            EXPECT_EQ(sender, view);
            seen.push_back({type, x(), view->GetAutoScroll()});
        });
        step();
    }

    float x() const { return view->innerContainerPosition().x; }
    std::size_t count(Type type) const {
        std::size_t n = 0;
        for (const Seen& s : seen)
            n += s.type == type ? 1 : 0;
        return n;
    }

    // Both pointers only refer to widgets in the scene's tree.
    engine::Widget* root = nullptr;
    ScrollViewEx* view = nullptr;
    std::vector<Seen> seen;
};

TEST_F(ScrollViewExTest, LayoutsMakeItByItsRegisteredElementWithTheScrollViewsAttributes) {
    EXPECT_EQ(view->direction(), engine::ScrollDirection::Horizontal);
    EXPECT_EQ(view->innerContainerSize(), engine::Size(800, 200));
    EXPECT_EQ(view->position(), Vec2(60, 140));
    engine::Widget* game = root->findByName("Panel_Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->parent(), view->innerContainer());
    EXPECT_NE(dynamic_cast<ScrollViewEx*>(view->clone()), nullptr);

    // The element may be taken over meanwhile; the reader enters it again.
    engine::LayoutLoader::registerType(ScrollViewExReader::kElement, [] { return engine::ScrollView::create(); });
    // The line above made the element build a plain ScrollView. Registering again must replace
    // that entry, or the typed search below finds no ScrollViewEx.
    ScrollViewExReader::createInstance().registerType();
    engine::Widget* again = engine::LayoutLoader::loadFromText(carouselLayout("ScrollViewEx"), "Hall.xml");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->findByName<ScrollViewEx>("ArenaScrollView"), nullptr);
    EXPECT_EQ(&ScrollViewExReader::getInstance(), &ScrollViewExReader::createInstance());
}

TEST_F(ScrollViewExTest, ATapRaisesReleasedOnlyAndNoWidgetTouchEvents) {
    int widgetEvents = 0;
    // Ordinary widget callbacks are set as well, to show that they stay silent: an owner has to
    // use addEventListener to hear of touches on this view.
    view->addTouchListener([&](engine::Widget*, engine::TouchPhase) { ++widgetEvents; });
    view->setClickCallback([&](engine::Widget*) { ++widgetEvents; });
    press({160, 240});
    move({162, 241});  // a wobble within the drag threshold
    release({162, 241});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, Type::Released);
    EXPECT_FALSE(seen[0].autoScroll);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_EQ(widgetEvents, 0);

    // A cancelled touch is a release too.
    press({160, 240});
    events().touchCancelled(0);
    EXPECT_EQ(count(Type::Released), 2u);
    EXPECT_EQ(count(Type::Scrolling), 0u);
}

TEST_F(ScrollViewExTest, EveryMoveOfTheContentRaisesScrollingAlsoWhileTheFlingRuns) {
    // 100 points to the left in 5 frames: fast enough to fling on.
    const Vec2 from{200, 240};
    press(from);
    for (int i = 1; i <= 5; ++i) {
        step();
        // The position is read before the move because an event is due only if the content really
        // moved. A move still within the drag threshold leaves it in place and must raise nothing.
        const float before = x();
        const std::size_t raised = count(Type::Scrolling);
        move(from + Vec2(-20.0f * static_cast<float>(i), 0));
        EXPECT_EQ(count(Type::Scrolling), raised + (x() != before ? 1 : 0)) << "move " << i;
    }
    // The finger went 100 points; the slack of 20 leaves room for what the drag threshold may
    // swallow.
    EXPECT_LT(x(), -80);
    release(from + Vec2(-100, 0));
    ASSERT_EQ(seen.back().type, Type::Released);
    // The state was recorded inside the Released callback, so the fling must already be running
    // when that event is raised.
    EXPECT_TRUE(seen.back().autoScroll);  // the owner can tell a fling from a drag that ended at rest

    const float released = x();
    int frames = 0;
    // 600 frames are ten seconds at 60 a second, a limit that ends the loop if the fling never
    // settles.
    while (view->GetAutoScroll() && frames < 600) {
        const float before = x();
        const std::size_t raised = seen.size();
        step();
        ++frames;
        if (x() == before) continue;
        // A frame that moves the content raises exactly one event, not one for the step and
        // another for the position.
        ASSERT_EQ(seen.size(), raised + 1) << "frame " << frames;
        EXPECT_EQ(seen.back().type, Type::Scrolling);
        EXPECT_FLOAT_EQ(seen.back().x, x());
    }
    EXPECT_GT(frames, 5);
    EXPECT_LT(x(), released - 50);
    EXPECT_FALSE(view->GetAutoScroll());
    const std::size_t settled = seen.size();
    run(0.5f);
    EXPECT_EQ(seen.size(), settled);
    // The end of the fling raises no second Released. An owner that waits for rest has to watch
    // GetAutoScroll.
    EXPECT_EQ(count(Type::Released), 1u);
}

TEST_F(ScrollViewExTest, TakesATouchThatBeginsOutsideItAndASlowDragComesToRest) {
    // The view covers 60 to 260 across and 140 to 340 up, so this touch starts outside it. Sixty
    // points in 120 frames are 30 points a second, too slow to fling.
    drag({300, 40}, {-60, 0}, 120);  // below and right of the view, over two seconds
    EXPECT_NEAR(x(), -60, 1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().type, Type::Released);
    EXPECT_FALSE(seen.back().autoScroll);
    EXPECT_FALSE(view->GetAutoScroll());
}

TEST_F(ScrollViewExTest, ASecondListenerReplacesTheFirstAndWithoutOneItScrollsSilently) {
    std::vector<Type> second;
    view->addEventListener([&](engine::Object*, Type type) { second.push_back(type); });
    drag({200, 240}, {-60, 0}, 60);
    EXPECT_TRUE(seen.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.back(), Type::Released);

    // Silent, and where a plain scroll view would have gone with the same touches.
    view->addEventListener(nullptr);
    // Raises both events by hand with no listener set; neither call may depend on one.
    view->scrollingEvent();
    view->scrollEndEvent();
    const std::size_t heard = second.size();
    // Puts the content back to its left end, so that the next drag starts where the plain view
    // will start.
    view->jumpToLeft();
    drag({200, 240}, {-60, 0}, 60);
    const float ours = x();
    EXPECT_EQ(second.size(), heard);

    // This view also takes touches that begin outside it, so it has to leave the scene before the
    // plain one gets the same drag.
    root->removeFromParent();
    engine::Widget* plainRoot = engine::LayoutLoader::loadFromText(carouselLayout("scrollview"), "Plain.xml");
    ASSERT_NE(plainRoot, nullptr);
    scene()->addChild(plainRoot);
    auto* plain = plainRoot->findByName<engine::ScrollView>("ArenaScrollView");
    step();
    drag({200, 240}, {-60, 0}, 60);
    EXPECT_NEAR(ours, -60, 1);
    EXPECT_FLOAT_EQ(plain->innerContainerPosition().x, ours);
}

TEST_F(ScrollViewExTest, ADragBegunOnAPanelButtonScrollsCancelsThePressAndReleases) {
    engine::Button* panel = engine::Button::create();
    panel->setContentSize({120, 160});
    panel->setPosition(100, 100);  // the content's 40..160 x 20..180, shown at 100..220 x 160..320
    int clicks = 0;
    panel->setClickCallback([&](engine::Widget*) { ++clicks; });
    view->innerContainer()->addChild(panel);
    step();

    // A plain tap reaches both sides: the button gets its click and the view around it still
    // raises Released.
    press({160, 240});
    release({160, 240});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(count(Type::Released), 1u);

    // Eighty points are far past the drag threshold, so the view takes the touch over and the
    // button's click count stays at 1.
    drag({160, 240}, {-80, 0}, 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(x(), -80, 1);
    EXPECT_GT(count(Type::Scrolling), 0u);
    EXPECT_EQ(count(Type::Released), 2u);
    EXPECT_EQ(seen.back().type, Type::Released);
}

}  // namespace
