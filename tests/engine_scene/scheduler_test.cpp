/*
 * Drives a scheduler by hand and counts or timestamps its callbacks. Time passes just through
 * update, so a test decides exactly how many frames run and how long each one is. A timer is known
 * by its key together with its target, and pausing works on the whole target.
 */
#include "engine/scene/scheduler.h"

#include "scene_fixture.h"

namespace engine::testing {
namespace {

// The scheduler alone, on its own clock.
class SchedulerTest : public ::testing::Test {
protected:
    // Rounds to a whole number of frames, since the division rarely comes out exact; 60 s at the
    // default step is 3600 updates.
    void run(double seconds, float dt = kFrame) {
        long n = std::lround(seconds / dt);
        for (long i = 0; i < n; ++i)
            s.update(dt);
    }
    Scheduler s;
    // Its address serves as the target's identity; the value is not used.
    int owner = 0;
    const void* target = &owner;
};

TEST_F(SchedulerTest, FiresAtItsTimesOverAMinute) {
    std::vector<double> at;
    s.schedule([&](float) { at.push_back(s.now()); }, target, 0.25f, false, "quarter");
    run(60);
    ASSERT_EQ(at.size(), 240u) << "four a second for a minute";
    for (std::size_t i = 0; i < at.size(); ++i) {
        // Each call comes in the first frame at or after its due time.
        double due = 0.25 * static_cast<double>(i + 1);
        // The small allowance absorbs rounding in the summed clock. Being less than one frame late
        // on the last call shows that lateness does not add up.
        EXPECT_GE(at[i] + 1e-6, due);
        EXPECT_LT(at[i], due + kFrame);
    }
}

TEST_F(SchedulerTest, RepeatAndDelayCountCalls) {
    struct Case {
        float interval;
        int repeat;
        float delay;
        double run;
        int calls;
    };
    // In the 2.4 s case the first call falls at 2 s and the next is due at 2.5 s, so one call is
    // right.
    const Case cases[] = {
        {1, 0, 0, 10, 1},                    // once
        {1, 2, 0, 10, 3},                    // repeat counts calls after the first
        {1, 2, 0, 2, 2},                     // not all of them yet
        {0.5f, 3, 2, 2.4, 1},                // first call after the delay
        {0.5f, 3, 2, 10, 4},                 // then the repeats at the interval
        {0, 0, 3, 10, 1},                    // a one-shot by delay
        {0, Scheduler::kForever, 0, 1, 60},  // every frame
    };
    for (const Case& c : cases) {
        Scheduler local;
        int calls = 0;
        local.schedule([&](float) { ++calls; }, target, c.interval, c.repeat, c.delay, false, "k");
        long n = std::lround(c.run * 60);
        for (long i = 0; i < n; ++i)
            local.update(kFrame);
        EXPECT_EQ(calls, c.calls) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        // A timer with repeat n makes n + 1 calls and is then dropped. With repeat 2, two calls
        // leave it scheduled and the third removes it.
        EXPECT_EQ(local.isScheduled("k", target), c.repeat == Scheduler::kForever || calls <= c.repeat);
    }
}

TEST_F(SchedulerTest, ALongFrameCatchesUp) {
    int calls = 0;
    float given = 0;
    s.schedule([&](float dt) { ++calls, given = dt; }, target, 0.1f, false, "k");
    s.update(1.05f);
    // 1.05 s holds ten intervals of 0.1 s and leaves 0.05 s, which the next update completes to an
    // eleventh. Each call is given the interval, not the frame's length.
    EXPECT_EQ(calls, 10);
    EXPECT_FLOAT_EQ(given, 0.1f);
    s.update(0.05f);
    EXPECT_EQ(calls, 11) << "the remainder was kept";
    // An hour would owe 36000 calls; the limit keeps one update to at most 1000.
    s.update(3600);
    EXPECT_LE(calls, 11 + 1000) << "bounded after a stall";
}

TEST_F(SchedulerTest, PausedTargetsWaitAndResume) {
    int calls = 0;
    int otherOwner = 0;
    int otherCalls = 0;
    s.schedule([&](float) { ++calls; }, target, 0, false, "k");
    // Uses the same key under another target, so pausing the first must leave this one running: 30
    // calls in half a second.
    s.schedule([&](float) { ++otherCalls; }, &otherOwner, 0, false, "k");
    s.pauseTarget(target);
    run(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(otherCalls, 30);
    s.resumeTarget(target);
    s.update(kFrame);
    EXPECT_EQ(calls, 1);
    s.schedule([&](float) { calls += 100; }, target, 0, true, "paused");
    s.update(kFrame);
    EXPECT_EQ(calls, 1) << "scheduling paused pauses the target";
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    std::string order;
    int a = 0, b = 0, c = 0;
    // The timer is added first and still runs last, because updates go ahead of timers. The
    // updates follow their priorities -5, 0, 2, not the order of adding.
    s.schedule([&](float) { order += 'T'; }, &a, 0, false, "t");
    s.scheduleUpdate([&](float) { order += '2'; }, &a, 2, false);
    s.scheduleUpdate([&](float) { order += '0'; }, &b, 0, false);
    s.scheduleUpdate([&](float) { order += 'n'; }, &c, -5, false);
    s.update(kFrame);
    EXPECT_EQ(order, "n02T");
    s.unscheduleUpdate(&b);
    order.clear();
    s.update(kFrame);
    EXPECT_EQ(order, "n2T");
}

TEST_F(SchedulerTest, CallbacksChangeTimersSafely) {
    int other = 0;
    int selfCalls = 0, victimCalls = 0, addedCalls = 0, rescheduled = 0;
    s.schedule(
        [&](float) {
            ++selfCalls;
            s.unschedule("self", target);  // its own key
            s.unschedule("victim", &other);
            s.schedule([&](float) { ++addedCalls; }, target, 0, false, "added");
        },
        target, 0, false, "self");
    // Scheduled after "self", so its turn comes later in the same frame, when it has already been
    // removed.
    s.schedule([&](float) { ++victimCalls; }, &other, 0, false, "victim");
    s.update(kFrame);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(victimCalls, 0) << "removed before its turn in the same frame";
    EXPECT_EQ(addedCalls, 0) << "a timer added during a frame starts in the next";
    s.update(kFrame);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(addedCalls, 1);

    // Rescheduling its own key from inside restarts it with the new settings.
    s.schedule(
        [&](float) {
            ++rescheduled;
            s.schedule([&](float) { rescheduled += 10; }, target, 1, false, "again");
        },
        target, 0, false, "again");
    s.update(kFrame);
    EXPECT_EQ(rescheduled, 1);
    // The replacement waits a full second. After 0.5 s it is silent, and after 1.1 s it has fired
    // once, taking the count from 1 to 11.
    run(0.5);
    EXPECT_EQ(rescheduled, 1);
    run(0.6);
    EXPECT_EQ(rescheduled, 11);

    // "added" and "again" still repeat under this target, so both must go before the size can
    // reach zero.
    s.unscheduleAllForTarget(target);
    s.unscheduleAllForTarget(&other);
    EXPECT_EQ(s.size(), 0u);
}

}  // namespace
}  // namespace engine::testing
