#include "core/utilities/repeating_global_timer.h"

#include <memory>

#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"

namespace {
std::unique_ptr<GlobalTimer>& instance() {
    // The director is made first so that it is destroyed last: a timer left at exit still unschedules itself.
    engine::Director::instance();
    static std::unique_ptr<GlobalTimer> timer;
    return timer;
}

engine::Scheduler& scheduler() {
    return engine::Director::instance().scheduler();
}
}  // namespace

GlobalTimer* GlobalTimer::getInstance() {
    auto& timer = instance();
    if (!timer) timer.reset(new GlobalTimer());
    return timer.get();
}

void GlobalTimer::destroyInstance() {
    instance().reset();
}

GlobalTimer::~GlobalTimer() {
    scheduler().unscheduleAllForTarget(this);
}

void GlobalTimer::start(float interval, float delay) {
    stop();
    scheduler().schedule([this](float dt) { onTick(dt); }, this, interval, engine::Scheduler::kForever, delay, false,
                         kSchedulerKey);
}

void GlobalTimer::stop() {
    scheduler().unschedule(kSchedulerKey, this);
}

void GlobalTimer::pause() {
    scheduler().pauseTarget(this);
}

void GlobalTimer::resume() {
    scheduler().resumeTarget(this);
}

bool GlobalTimer::isScheduled() const {
    return scheduler().isScheduled(kSchedulerKey, this);
}

void GlobalTimer::onTick(float dt) {
    (void)dt;
    ++ticks_;
}
