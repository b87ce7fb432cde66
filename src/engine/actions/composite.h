/// Actions made of actions: a pause, one after another, all at once, a number of times, for ever.
///
/// Parts are driven by time, not by frames: when a part ends within a frame, the rest of that frame's time goes
/// to the next part, so a sequence keeps exact time however the frames fall, and parts that take no time all
/// happen in the frame that reaches them.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/action.h"

namespace engine {

class DelayTime : public TimedAction {
public:
    static DelayTime* create(float duration);
    explicit DelayTime(float duration) : TimedAction(duration) {}
    Action* clone() const override;
};

class Sequence : public TimedAction {
public:
    /// Null parts are skipped.
    static Sequence* create(std::initializer_list<Action*> parts);
    static Sequence* create(const std::vector<Action*>& parts);
    explicit Sequence(const std::vector<Action*>& parts);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;

private:
    std::vector<Ref<Action>> parts_;
    std::vector<double> ends_;  // when each part ends, from the start of the sequence
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

/// Its duration is the longest part's.
class Spawn : public TimedAction {
public:
    static Spawn* create(std::initializer_list<Action*> parts);
    static Spawn* create(const std::vector<Action*>& parts);
    explicit Spawn(const std::vector<Action*>& parts);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;

private:
    std::vector<Ref<Action>> parts_;
    std::vector<bool> finished_;
};

class Repeat : public TimedAction {
public:
    static Repeat* create(Action* action, int times);
    Repeat(Action* action, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;

private:
    Ref<Action> inner_;
    int times_;
    int done_ = 0;
};

/// Never done; stop it through the node.
class RepeatForever : public Action {
public:
    static RepeatForever* create(TimedAction* action);
    explicit RepeatForever(TimedAction* action) : inner_(action) {}
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Action* clone() const override;

private:
    Ref<TimedAction> inner_;
};

/// The duration of any action: 0 for an instant one.
float durationOf(const Action* action);

}  // namespace engine
