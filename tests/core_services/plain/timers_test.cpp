/*
 * Drives the shared countdown and the one-shot scheduler with simulated time and checks when they
 * fire. The countdown reports through a custom event, which the fixture collects in a list; the
 * one-shot calls a function directly.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/support/global_timer.h"
#include "core/support/schedule_utils.h"
#include "engine_scene/scene_fixture.h"

namespace {

using engine::testing::SceneFixture;

using OneShotTest = SceneFixture;

/// Records every value the countdown announces.
class CountDownTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        events().addCustomListener(kRoundMatchCountDownEvent, [this](engine::CustomEvent* event) {
            // The event carries a plain pointer to an int, so the value is copied out while the
            // event is being handled.
            announced.push_back(*static_cast<int*>(event->data()));
        });
    }
    void TearDown() override {
        // The countdown belongs to a shared object and would run on into the next test; it is
        // stopped while the scene still exists.
        CGlobalTimer::Inst().StopCountDownTimer();
        SceneFixture::TearDown();
    }
    std::vector<int> announced;
};

TEST_F(CountDownTest, CountsDownOncePerSecondAndKeepsAnnouncingZeroUntilStopped) {
    CGlobalTimer::Inst().StartCountDown(3);
    advance(0.9);
    EXPECT_TRUE(announced.empty());
    advance(4.2);
    // 0.9 + 4.2 = 5.1 seconds hold five ticks: 2, 1, 0, and then 0 twice more, as reaching zero
    // does not stop the timer.
    EXPECT_EQ(announced, (std::vector<int>{2, 1, 0, 0, 0}));
    EXPECT_EQ(CGlobalTimer::Inst().getCountDownStartNum(), 0);

    CGlobalTimer::Inst().StopCountDownTimer();
    advance(3);
    EXPECT_EQ(announced.size(), 5u);
}

TEST_F(CountDownTest, MinusOneLeavesARunningCountdownAloneAndANewStartRestartsIt) {
    CGlobalTimer::Inst().StartCountDown(10);
    advance(1.05);
    CGlobalTimer::Inst().StartCountDown(-1);
    advance(1.0);
    EXPECT_EQ(announced, (std::vector<int>{9, 8}));

    // Half-way through a second, a new start begins a whole second anew.
    advance(0.5);
    // The old countdown stands at 2.55 s and would tick at about 3 s. After the restart 0.9 s pass
    // in silence, and the tick at 1 s gives 5 - 1 = 4.
    CGlobalTimer::Inst().StartCountDown(5);
    advance(0.9);
    EXPECT_EQ(announced.size(), 2u);
    advance(0.2);
    EXPECT_EQ(announced, (std::vector<int>{9, 8, 4}));
}

TEST_F(OneShotTest, RunsOnceAfterItsDelayWithNoOneHoldingIt) {
    int calls = 0;
    // The weak pointer does not keep the object alive, so it shows both that the pending call does
    // and that the object goes once the call is made.
    engine::Weak<CScheduleUtils> once(CScheduleUtils::create());
    once->ScheduleOnceGlobal([&calls] { ++calls; }, 0.5f);
    advance(0.4);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(once);
    advance(0.2);
    EXPECT_EQ(calls, 1);
    advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(once) << "the one-shot outlived its call";
}

TEST_F(OneShotTest, ScheduledAgainReplacesItsFunction) {
    std::vector<int> calls;
    engine::Ref<CScheduleUtils> once = CScheduleUtils::create();
    once->ScheduleOnceGlobal([&calls] { calls.push_back(1); }, 0.5f);
    once->ScheduleOnceGlobal([&calls] { calls.push_back(2); }, 0.5f);
    advance(1);
    // Both delays have passed, yet only the second function ran.
    EXPECT_EQ(calls, std::vector<int>{2});
}

}  // namespace
