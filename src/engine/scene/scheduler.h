/// Timers driven by the one engine clock: per-frame updates, repeating and one-shot callbacks by key, paused
/// and resumed per target. A callback may add or remove timers, its own included, while it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr int kForever = -1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// A target is any address that names the owner of its timers (a node, a singleton).
    /// `interval` 0 runs every frame; `repeat` counts the calls after the first; `delay` comes before the first.
    /// Scheduling an existing key of the same target replaces its interval, repeat and delay.
    void schedule(Callback callback, const void* target, float interval, int repeat, float delay, bool paused,
                  std::string_view key);
    void schedule(Callback callback, const void* target, float interval, bool paused, std::string_view key) {
        schedule(std::move(callback), target, interval, kForever, 0, paused, key);
    }
    void unschedule(std::string_view key, const void* target);
    bool isScheduled(std::string_view key, const void* target) const;
    /// Every frame, before the keyed timers; lower priority runs first.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    void unscheduleAllForTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    /// Runs what is due; called once per frame with the frame's time step.
    void update(float dt);
    /// Time accumulated by `update`, in seconds.
    double now() const;
    /// Number of live timers and updates, for tests.
    std::size_t size() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
