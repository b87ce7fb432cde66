/*
 * Runs callbacks from one clock: each update advances the time, then runs the per-frame updates by
 * priority and after them the keyed timers in list order. Both kinds belong to a target address,
 * and one set of paused addresses holds back a target's updates and timers alike. While callbacks
 * run, entries are only flagged or appended, and compact tidies the lists once depth is back at
 * zero. Entries sit behind unique_ptr, so a running timer keeps its address when its vector grows.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

// A frame step may be a little short of a timer's interval through rounding alone; such a timer is due.
constexpr double kDueSlack = 1e-6;
// After a long stall a repeating timer catches up, but never more than this many calls in one frame.
constexpr int kMaxCallsPerFrame = 1000;

struct Timer {
    Scheduler::Callback callback;
    const void* target;
    std::string key;
    double interval = 0;
    double delay = 0;
    int repeat = Scheduler::kForever;
    double elapsed = 0;
    int calls = 0;
    bool inDelay = false;
    bool removed = false;

    // Starts the timer afresh, forgetting elapsed time and calls made. Negative intervals and
    // delays become 0, which means every frame and no delay.
    void reset(Scheduler::Callback cb, float intervalSeconds, int repeats, float delaySeconds) {
        callback = std::move(cb);
        interval = std::max(0.0f, intervalSeconds);
        delay = std::max(0.0f, delaySeconds);
        repeat = repeats;
        elapsed = 0;
        calls = 0;
        inDelay = delay > 0;
        removed = false;
    }
    // The first call is counted too, so repeat 0 finishes after one call and repeat 2 after three.
    bool finished() const { return repeat != Scheduler::kForever && calls > repeat; }
};

struct Update {
    Scheduler::Callback callback;
    const void* target;
    int priority;
    bool removed = false;
};

}  // namespace

struct Scheduler::State {
    std::vector<std::unique_ptr<Timer>> timers;
    std::vector<std::unique_ptr<Update>> updates;  // by priority, then by arrival
    std::vector<std::unique_ptr<Update>> newUpdates;
    // Independent of the lists: a target paused before it schedules anything has its later timers
    // held back as well.
    std::unordered_set<const void*> paused;
    double now = 0;
    int depth = 0;  // > 0 while `update` runs callbacks
    bool timersRemoved = false;
    bool updatesRemoved = false;

    Timer* findTimer(std::string_view key, const void* target) const {
        for (const auto& t : timers) {
            if (!t->removed && t->target == target && t->key == key) return t.get();
        }
        return nullptr;
    }

    // While callbacks run nothing is destroyed or changed in place, since the running callback may be the one
    // that goes; the removed entries are dropped once the frame's callbacks are over.
    void removeTimer(Timer* t) {
        t->removed = true;
        if (depth == 0) t->callback = nullptr;
        timersRemoved = true;
    }

    // Does nothing while callbacks run, because the loops in update index into these vectors.
    // Cancelled new updates are dropped before the merge, so they do not reach the sorted list.
    void compact() {
        if (depth > 0) return;
        if (timersRemoved) {
            std::erase_if(timers, [](const auto& t) { return t->removed; });
            timersRemoved = false;
        }
        if (updatesRemoved) {
            std::erase_if(updates, [](const auto& u) { return u->removed; });
            std::erase_if(newUpdates, [](const auto& u) { return u->removed; });
            updatesRemoved = false;
        }
        if (!newUpdates.empty()) {
            for (auto& u : newUpdates) {
                // upper_bound lands behind entries of equal priority, which keeps them in order of
                // arrival: a new 0 joins -1, 0, 5 after the existing 0.
                auto at = std::upper_bound(updates.begin(), updates.end(), u->priority,
                                           [](int p, const auto& other) { return p < other->priority; });
                updates.insert(at, std::move(u));
            }
            newUpdates.clear();
        }
    }

    // Without a delay the first call comes after one full interval; with a delay it comes when the
    // delay ends. Time left over is carried on: delay 0.5, interval 0.2 and 0.75 elapsed give one
    // call for the delay, one for the interval, and 0.05 kept.
    void runTimer(Timer& t, float dt) {
        t.elapsed += dt;
        if (t.inDelay) {
            if (t.elapsed + kDueSlack < t.delay) return;
            t.elapsed -= t.delay;
            t.inDelay = false;
            call(t, static_cast<float>(t.delay));
            // With interval 0 the time beyond the delay stays in elapsed and is added to the next
            // frame's step.
            if (t.removed || t.interval <= 0) return;
        } else if (t.interval <= 0) {
            float step = static_cast<float>(t.elapsed);
            t.elapsed = 0;
            call(t, step);
            return;
        }
        for (int n = 0; n < kMaxCallsPerFrame && t.elapsed + kDueSlack >= t.interval; ++n) {
            // Subtracting instead of zeroing keeps the average rate; a call let through by the
            // slack leaves a tiny negative remainder that the next interval makes up.
            t.elapsed -= t.interval;
            call(t, static_cast<float>(t.interval));
            if (t.removed) return;
        }
        if (t.elapsed + kDueSlack >= t.interval) t.elapsed = 0;  // a stall too long to make up
    }

    // The last call is flagged as removed before the callback runs, so the callback finds its own
    // key free and can schedule it again. The function object itself survives, since depth is
    // above zero here.
    void call(Timer& t, float dt) {
        ++t.calls;
        if (t.finished()) removeTimer(&t);
        t.callback(dt);
    }
};

Scheduler::Scheduler() : state_(std::make_unique<State>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback callback, const void* target, float interval, int repeat, float delay, bool paused,
                         std::string_view key) {
    if (!callback) return;
    // Passing false does not resume a target that is already paused.
    if (paused) state_->paused.insert(target);
    if (Timer* t = state_->findTimer(key, target)) {
        if (state_->depth == 0) {
            t->reset(std::move(callback), interval, repeat, delay);
            return;
        }
        // The old entry may be the one now running, so its callback must not be overwritten; it is
        // retired and a new entry is appended.
        state_->removeTimer(t);
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = key;
    t->reset(std::move(callback), interval, repeat, delay);
    state_->timers.push_back(std::move(t));
}

void Scheduler::unschedule(std::string_view key, const void* target) {
    if (Timer* t = state_->findTimer(key, target)) {
        state_->removeTimer(t);
        state_->compact();
    }
}

bool Scheduler::isScheduled(std::string_view key, const void* target) const {
    return state_->findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    if (!callback) return;
    if (paused) state_->paused.insert(target);
    // Must come before the push, as it flags every update of this target; this leaves a target
    // with at most one live update.
    unscheduleUpdate(target);
    state_->newUpdates.push_back(std::make_unique<Update>(Update{std::move(callback), target, priority}));
    state_->compact();
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto* list : {&state_->updates, &state_->newUpdates}) {
        for (auto& u : *list) {
            if (u->target == target && !u->removed) {
                u->removed = true;
                state_->updatesRemoved = true;
            }
        }
    }
    state_->compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : state_->timers) {
        if (t->target == target && !t->removed) state_->removeTimer(t.get());
    }
    // The address may later belong to another object, which would otherwise start out paused.
    state_->paused.erase(target);
    // Comes last because it also compacts, which drops the timers flagged above.
    unscheduleUpdate(target);
}

void Scheduler::pauseTarget(const void* target) {
    state_->paused.insert(target);
}
void Scheduler::resumeTarget(const void* target) {
    state_->paused.erase(target);
}
void Scheduler::update(float dt) {
    State& s = *state_;
    s.now += dt;
    ++s.depth;
    // Only what existed when the frame began runs in it; whatever is added meanwhile starts next frame.
    std::size_t updateCount = s.updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        Update* u = s.updates[i].get();
        // Tested at each entry, so a callback can stop or pause a target that has not had its turn
        // yet in this frame.
        if (u->removed || s.paused.contains(u->target)) continue;
        u->callback(dt);
    }
    // Read after the updates have run, so timers they added are included, while timers added by
    // timer callbacks are not.
    std::size_t timerCount = s.timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* t = s.timers[i].get();
        // A paused timer gains no elapsed time, so it resumes where it stopped and has nothing to
        // catch up.
        if (t->removed || s.paused.contains(t->target)) continue;
        s.runTimer(*t, dt);
    }
    --s.depth;
    s.compact();
}

double Scheduler::now() const {
    return state_->now;
}

std::size_t Scheduler::size() const {
    std::size_t n = 0;
    for (const auto& t : state_->timers)
        n += t->removed ? 0 : 1;
    for (const auto& u : state_->updates)
        n += u->removed ? 0 : 1;
    for (const auto& u : state_->newUpdates)
        n += u->removed ? 0 : 1;
    return n;
}

}  // namespace engine
