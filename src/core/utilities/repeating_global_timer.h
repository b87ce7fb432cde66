/// A process-wide repeating timer on the engine's clock, kept by one key. It belongs to no scene, so it runs
/// from the moment it is started until it is stopped, whichever scene is running; pausing keeps its place.
/// Its tick carries no work of its own: what it offers is a steady beat that can be counted.
#pragma once

#include <cstdint>

class GlobalTimer {
public:
    static constexpr const char* kSchedulerKey = "GLOBAL_TIMER_SCHEDULER_KEY";

    static GlobalTimer* getInstance();
    static void destroyInstance();

    /// Stops a running schedule, then ticks every `interval` seconds after `delay`, without end.
    void start(float interval, float delay);
    void stop();
    void pause();
    void resume();
    bool isScheduled() const;

    /// Ticks since the instance was made.
    std::int64_t tickCount() const { return ticks_; }

    ~GlobalTimer();
    GlobalTimer(const GlobalTimer&) = delete;
    GlobalTimer& operator=(const GlobalTimer&) = delete;

private:
    GlobalTimer() = default;
    void onTick(float dt);

    std::int64_t ticks_ = 0;
};
