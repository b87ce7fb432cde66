/*
 * Drives the single GlobalTimer with simulated time: advance() moves the scene clock, and the tick
 * count shows which beats fell into that span.
 */
#include "core/utilities/repeating_global_timer.h"

#include <gtest/gtest.h>

#include "engine_scene/scene_fixture.h"

namespace {

class GlobalTimerTest : public engine::testing::SceneFixture {
protected:
    void TearDown() override {
        // The instance is shared by the whole process, so it is destroyed after each test, and
        // before the base fixture takes its scene down.
        GlobalTimer::destroyInstance();
        SceneFixture::TearDown();
    }
};

TEST_F(GlobalTimerTest, TicksEveryIntervalAfterItsDelayUntilStopped) {
    GlobalTimer* timer = GlobalTimer::getInstance();
    EXPECT_EQ(GlobalTimer::getInstance(), timer);
    EXPECT_FALSE(timer->isScheduled());
    timer->start(1.0f, 0.5f);
    EXPECT_TRUE(timer->isScheduled());
    advance(0.4);
    EXPECT_EQ(timer->tickCount(), 0);
    advance(2.2);  // 2.6 s: ticks at 0.5, 1.5 and 2.5
    EXPECT_EQ(timer->tickCount(), 3);
    timer->stop();
    EXPECT_FALSE(timer->isScheduled());
    advance(3);
    EXPECT_EQ(timer->tickCount(), 3);
}

TEST_F(GlobalTimerTest, PauseHoldsTheBeatAndAStartRestartsIt) {
    GlobalTimer* timer = GlobalTimer::getInstance();
    timer->start(1.0f, 0.0f);
    advance(1.1);
    // Later checks compare with this count, so they do not depend on whether the zero delay gives
    // a tick at once.
    const auto before = timer->tickCount();
    timer->pause();
    advance(3);
    EXPECT_EQ(timer->tickCount(), before);
    EXPECT_TRUE(timer->isScheduled()) << "paused, not stopped";
    timer->resume();
    advance(1.0);
    EXPECT_GT(timer->tickCount(), before);

    // A new start replaces the running schedule: one beat, not two.
    timer->start(2.0f, 2.0f);
    const auto restarted = timer->tickCount();
    advance(1.9);
    EXPECT_EQ(timer->tickCount(), restarted);
    advance(2.2);
    // 4.1 s after the start, beats fell at 2 and 4. A surviving one-second schedule would have
    // added more.
    EXPECT_EQ(timer->tickCount(), restarted + 2);
}

}  // namespace
