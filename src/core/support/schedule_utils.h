/// A one-shot call after a delay on the director's clock, needing no node: the object keeps itself alive until
/// its call has run.
#pragma once

#include <functional>

#include "engine/base/object.h"

class CScheduleUtils : public engine::Object {
public:
    static CScheduleUtils* create();
    CScheduleUtils() = default;

    /// Calls `fn` once after `delay` seconds; a second call replaces a call that has not run yet.
    void ScheduleOnceGlobal(std::function<void()> fn, float delay);
    /// Runs the stored function, if any, and forgets it.
    void Do(float dt);

private:
    std::function<void()> fn_;
};
