/// Actions change a node over time. The action manager steps every running action once per frame from the
/// engine clock, for targets that are running and not paused; an action may start or stop actions, itself
/// included, while it is stepped.
#pragma once

#include <memory>

#include "engine/base/object.h"

namespace engine {

class Node;

class Action : public Object {
public:
    static constexpr int kNoTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    /// Sets the state at time fraction t in [0, 1].
    virtual void update(float t) { (void)t; }
    virtual Action* clone() const = 0;

    Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

protected:
    Node* target_ = nullptr;  // the manager keeps the target alive while the action runs
    int tag_ = kNoTag;
};

/// An action with a duration. Its first step only starts it (t = 0): a frame's time counts from the frame after
/// the one in which the action began, so that an action started by a timer ends exactly its duration later.
class TimedAction : public Action {
public:
    explicit TimedAction(float duration) : duration_(duration) {}
    float duration() const { return duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float elapsed() const { return elapsed_; }
    /// The time spent, without float rounding.
    double elapsedSeconds() const { return clock_; }

    /// Sets the time already spent, for composites that carry time over from one part to the next.
    void setElapsed(double seconds);

protected:
    float duration_;
    float elapsed_ = 0;
    bool firstTick_ = true;
    double clock_ = 0;  // elapsed_ without float rounding, so long runs keep time with the scheduler
};

/// Runs, per target, every action started by `Node::runAction`.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void add(Action* action, Node* target, bool paused);
    void remove(Action* action);
    void removeByTag(int tag, Node* target);
    void removeAllFrom(Node* target);
    Action* byTag(int tag, const Node* target) const;
    std::size_t countFor(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
