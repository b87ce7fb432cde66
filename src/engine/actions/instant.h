/// Actions that take no time: they act on the step after they start, and a sequence made only of them completes
/// within one frame.
#pragma once

#include <functional>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

class InstantAction : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> callback);
    explicit CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}
    void update(float t) override;
    Action* clone() const override;

private:
    std::function<void()> callback_;
};

class Show : public InstantAction {
public:
    static Show* create();
    void update(float t) override;
    Action* clone() const override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    void update(float t) override;
    Action* clone() const override;
};

class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    Action* clone() const override;
};

/// Takes the target out of its parent; with `cleanup` its actions and timers stop too.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void update(float t) override;
    Action* clone() const override;

private:
    bool cleanup_;
};

class Place : public InstantAction {
public:
    static Place* create(Vec2 position);
    explicit Place(Vec2 position) : position_(position) {}
    void update(float t) override;
    Action* clone() const override;

private:
    Vec2 position_;
};

}  // namespace engine
