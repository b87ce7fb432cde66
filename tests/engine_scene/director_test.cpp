/*
 * Steps the director through scene switches, fades, stopping and shutdown, and checks the order of
 * scene callbacks against a shared log. A replaceScene call is only a request, and the switch
 * happens in the next frame, so tests call frames before looking at the result. Clearing the log
 * between phases keeps each expected list to the events of one switch. The last test covers how an
 * Application object registers itself as the current one.
 */
#include "engine/scene/director.h"

#include "engine/scene/application.h"
#include "scene_fixture.h"

namespace engine::testing {
namespace {

using DirectorTest = SceneFixture;

// Logs each lifecycle step. The entering hooks and onExitStarted log after the base call, while
// onExit logs before it, which is why a child's "exiting" precedes its scene's but its "exit"
// follows. The log is held by reference and is written to even in the destructor, so it must
// outlive the scene.
class LoggingScene : public Scene {
public:
    LoggingScene(std::string label, std::vector<std::string>& log) : label_(std::move(label)), log_(log) {}
    void onEnter() override {
        Scene::onEnter();
        log_.push_back(label_ + ":enter");
    }
    void onEntryFinished() override {
        Scene::onEntryFinished();
        log_.push_back(label_ + ":entered");
    }
    void onExitStarted() override {
        Scene::onExitStarted();
        log_.push_back(label_ + ":exiting");
    }
    void onExit() override {
        log_.push_back(label_ + ":exit");
        Scene::onExit();
    }
    ~LoggingScene() override { log_.push_back(label_ + ":gone"); }

private:
    std::string label_;
    std::vector<std::string>& log_;
};

// Frame pixels count down from the top and design points count up from the bottom. For FixedWidth,
// 1080 / 640 gives a scale of 1.6875 and a visible height of 1920 / 1.6875 = 1137.78, so pixel
// (540, 1920) is point (320, 0). ExactFit scales the axes by 10 and 5, so (250, 125) becomes (25,
// 100 - 25).
TEST_F(DirectorTest, DesignResolutionMapsFramePixels) {
    struct Case {
        Size frame;
        Size design;
        ResolutionPolicy policy;
        Size visible;
        Vec2 framePixel;
        Vec2 point;
    };
    const Case cases[] = {
        // The design width spans the frame; the height follows the frame's shape.
        {{1080, 1920}, {640, 1136}, ResolutionPolicy::FixedWidth, {640, 1137.7778f}, {540, 1920}, {320, 0}},
        {{720, 1280}, {640, 1136}, ResolutionPolicy::FixedWidth, {640, 1137.7778f}, {0, 0}, {0, 1137.7778f}},
        {{768, 1024}, {640, 1136}, ResolutionPolicy::FixedWidth, {640, 853.3333f}, {384, 512}, {320, 426.6667f}},
        // Stretched to fit: each axis on its own.
        {{1000, 500}, {100, 100}, ResolutionPolicy::ExactFit, {100, 100}, {250, 125}, {25, 75}},
    };
    for (const Case& c : cases) {
        director().setFrameSize(c.frame);
        director().setDesignResolution(c.design, c.policy);
        EXPECT_NEAR(director().visibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(director().visibleSize().height, c.visible.height, 1e-3);
        EXPECT_EQ(director().visibleOrigin(), Vec2(0, 0));
        EXPECT_EQ(director().designSize(), c.design);
        Vec2 p = director().frameToDesign(c.framePixel);
        EXPECT_NEAR(p.x, c.point.x, 1e-3);
        EXPECT_NEAR(p.y, c.point.y, 1e-3);
        Vec2 back = director().designToFrame(p);
        EXPECT_NEAR(back.x, c.framePixel.x, 1e-2);
        EXPECT_NEAR(back.y, c.framePixel.y, 1e-2);
    }
    // This reads the state left by the last case, where the horizontal scale is 1000 / 100, so
    // reordering the cases changes the expected value.
    EXPECT_NEAR(director().frameScale(), 10, 1e-4);
}

TEST_F(DirectorTest, SwitchesBetweenFramesWithoutAFade) {
    auto* a = make<LoggingScene>("a", log);
    director().replaceScene(a);
    EXPECT_EQ(director().runningScene(), scene.get()) << "not before the frame";
    // Drops the fixture's own reference; the director is still running this scene until the next
    // frame.
    scene.reset();
    frames(1);
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:entered"}));

    a->addChild(make<LoggingNode>("child", log));
    frames(1);  // the child is held by its scene alone
    // Clears the entries the child logged on joining the running scene, so the list below holds
    // the switch alone.
    log.clear();
    auto* b = make<LoggingScene>("b", log);
    director().replaceScene(b);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child:exiting", "a:exiting", "a:exit", "child:exit", "a:gone",
                                             "child:gone", "b:enter", "b:entered"}))
        << "the outgoing scene exits and is released before the incoming one enters";
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(DirectorTest, AFadeTakesNoInputAndFinishesEntryAtItsEnd) {
    int taps = 0;
    auto* a = make<LoggingScene>("a", log);
    director().replaceScene(a);
    frames(1);
    auto* l = TouchListener::create();
    // The comma expression counts the tap and then returns false, so the listener does not claim
    // the touch.
    l->onBegan = [&](Touch*, Event*) { return ++taps, false; };
    events().addListener(l, -1);
    log.clear();

    auto* b = make<LoggingScene>("b", log);
    director().replaceScene(b, {0.5f, Color3B::black()});
    frames(1);
    EXPECT_TRUE(director().isInTransition());
    // The old scene is gone and the new one has entered in the fade's first frame, but "b:entered"
    // is held back until the fade is over.
    EXPECT_EQ(log, (std::vector<std::string>{"a:exiting", "a:exit", "a:gone", "b:enter"}));
    EXPECT_FALSE(events().isEnabled());
    events().touchBegan(1, {1, 1});
    EXPECT_EQ(taps, 0);

    // The first frame began the fade and 30 more make its 0.5 s, so it is still running after 29
    // and ends with the next.
    frames(29);
    EXPECT_TRUE(director().isInTransition());
    frames(1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(log.back(), "b:entered");
    EXPECT_TRUE(events().isEnabled());
    events().touchBegan(2, {1, 1});
    EXPECT_EQ(taps, 1);

    // A switch asked for during a fade ends that fade first.
    log.clear();
    director().replaceScene(make<LoggingScene>("c", log), {1, Color3B::white()});
    frames(2);
    director().replaceScene(make<LoggingScene>("d", log));
    frames(1);
    // The interrupted scene still gets "c:entered" before "c:exiting", so its entry and exit
    // callbacks stay paired. The switch to d has no fade, so it enters and finishes in the same
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"b:exiting", "b:exit", "b:gone", "c:enter", "c:entered", "c:exiting",
                                             "c:exit", "c:gone", "d:enter", "d:entered"}));
    EXPECT_TRUE(events().isEnabled());
}

TEST_F(DirectorTest, AStoppedLoopAdvancesNothingAndTakesNoInput) {
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0, "tick");
    frames(2);
    EXPECT_EQ(ticks, 2);
    director().stopAnimation();
    std::uint64_t drawn = director().frameCount();
    frames(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(director().frameCount(), drawn);
    EXPECT_FALSE(events().isEnabled());
    director().startAnimation();
    // One tick follows the restart, not six: the frames that passed while stopped are not made up.
    frames(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(events().isEnabled());
}

TEST_F(DirectorTest, ShutdownEndsTheSceneAndItsTimers) {
    auto* a = make<LoggingScene>("a", log);
    director().replaceScene(a);
    frames(1);
    scene.reset();
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 0, "tick");
    log.clear();
    // Takes effect at once, with no frame in between, and frees the scene, so a must not be used
    // after this line.
    director().shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"a:exiting", "a:exit", "a:gone"}));
    EXPECT_EQ(director().runningScene(), nullptr);
    // A frame after shutdown must do nothing; the timer never fires because no frame ran between
    // scheduling it and the shutdown.
    frames(1);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(scheduler().size(), 0u);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

class TestApplication : public Application {
public:
    bool onLaunched() override { return true; }
    void onBackground() override {}
    void onForeground() override {}
};

// Construction makes the object current and destruction clears it, hence the inner block that ends
// its life before the last check. The first check needs that no other Application is alive in the
// process.
TEST(ApplicationTest, TheLiveOneIsCurrent) {
    EXPECT_EQ(Application::current(), nullptr);
    {
        TestApplication app;
        EXPECT_EQ(Application::current(), &app);
    }
    EXPECT_EQ(Application::current(), nullptr);
}

}  // namespace
}  // namespace engine::testing
