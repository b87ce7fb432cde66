#include "core/support/schedule_utils.h"

#include <utility>

#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"

namespace {
constexpr const char* kOnceKey = "schedule_once";
constexpr int kRunOnce = 0;  // repeats after the first call
}  // namespace

CScheduleUtils* CScheduleUtils::create() {
    return engine::make<CScheduleUtils>();
}

void CScheduleUtils::ScheduleOnceGlobal(std::function<void()> fn, float delay) {
    fn_ = std::move(fn);
    // The timer holds the object, so a caller may drop it at once.
    engine::Ref<CScheduleUtils> self(this);
    engine::Director::instance().scheduler().schedule([self](float dt) { self->Do(dt); }, this, 0, kRunOnce, delay,
                                                      false, kOnceKey);
}

void CScheduleUtils::Do(float dt) {
    (void)dt;
    // Cleared before the call, so the function may schedule again.
    if (std::function<void()> fn = std::exchange(fn_, nullptr)) fn();
}
