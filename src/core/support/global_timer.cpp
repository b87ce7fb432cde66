/*
 * Runs the countdown as one scheduler entry, named by this object and a fixed key, so starting,
 * stopping and destroying all address the same timer. Each tick changes the shared count first and
 * then dispatches its address, so listeners see the lowered value.
 */
#include "core/support/global_timer.h"

#include <algorithm>

#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/scheduler.h"

namespace {
constexpr float kTickSeconds = 1.0f;
constexpr const char* kTickKey = "count_down";
}  // namespace

CGlobalTimer& CGlobalTimer::Inst() {
    static CGlobalTimer timer;
    return timer;
}

CGlobalTimer::CGlobalTimer() : dispatcher_(engine::Director::instance().events()) {}

CGlobalTimer::~CGlobalTimer() {
    StopCountDownTimer();
}

void CGlobalTimer::StartCountDown(int seconds) {
    if (seconds == kKeepRunning) return;
    nCountDownStartNum = seconds;
    // Removes the entry of an earlier countdown before a new one is scheduled under the same key.
    StopCountDownTimer();
    // The timer is in no scene, so its tick goes to the scheduler directly, never paused.
    engine::Director::instance().scheduler().schedule([this](float dt) { StartCountDownTimer(dt); }, this, kTickSeconds,
                                                      false, kTickKey);
}

void CGlobalTimer::StopCountDownTimer() {
    engine::Director::instance().scheduler().unschedule(kTickKey, this);
}

void CGlobalTimer::StartCountDownTimer(float dt) {
    (void)dt;
    // After a start from 2 the ticks announce 1, 0, 0 and so on; the starting value itself is not
    // announced.
    nCountDownStartNum = std::max(nCountDownStartNum - 1, 0);
    dispatcher_.dispatchCustom(kRoundMatchCountDownEvent, &nCountDownStartNum);
}
