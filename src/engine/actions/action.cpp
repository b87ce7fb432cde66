#include "engine/actions/action.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

namespace {
// Time steps are floats; a sum of them may fall a hair short of a duration that it has in fact reached.
constexpr double kDoneSlack = 1e-6;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool Action::isDone() const {
    return true;
}

void TimedAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    clock_ = 0;
    firstTick_ = true;
}

void TimedAction::setElapsed(double seconds) {
    clock_ = seconds;
    elapsed_ = static_cast<float>(seconds);
    firstTick_ = false;
}

void TimedAction::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        clock_ = 0;
    } else {
        clock_ += dt;
    }
    elapsed_ = static_cast<float>(clock_);
    double t = duration_ > 0 ? clock_ / duration_ : 1.0;
    if (t + kDoneSlack >= 1.0) t = 1.0;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

bool TimedAction::isDone() const {
    return !firstTick_ && clock_ + kDoneSlack >= duration_;
}

// ActionManager ----------------------------------------------------------------------------------------------

namespace {

struct Running {
    Ref<Action> action;
    Ref<Node> target;  // keeps the node alive while its action runs
    bool removed = false;
};

}  // namespace

struct ActionManager::State {
    std::vector<Running> running;
    std::unordered_set<const Node*> paused;
    int depth = 0;  // > 0 while actions are being stepped
    bool anyRemoved = false;

    Running* find(const Action* action) {
        for (Running& r : running) {
            if (!r.removed && r.action.get() == action) return &r;
        }
        return nullptr;
    }

    // Stopping tells the action it is over; while actions are being stepped that waits for the end of the pass,
    // since the action being stopped may be the one that is running.
    void remove(Running& r) {
        r.removed = true;
        anyRemoved = true;
        if (depth == 0) compact();
    }

    void compact() {
        if (!anyRemoved) return;
        anyRemoved = false;
        std::vector<Running> gone;
        auto keep = std::stable_partition(running.begin(), running.end(), [](const Running& r) { return !r.removed; });
        std::move(keep, running.end(), std::back_inserter(gone));
        running.erase(keep, running.end());
        for (Running& r : gone) {
            if (r.action->target() != nullptr) r.action->stop();
        }
    }
};

ActionManager::ActionManager() : state_(std::make_unique<State>()) {}

ActionManager::~ActionManager() = default;

void ActionManager::add(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) return;
    if (state_->find(action) != nullptr) {
        logWarning("runAction: the action already runs");
        return;
    }
    if (paused) state_->paused.insert(target);
    state_->running.push_back({Ref<Action>(action), Ref<Node>(target)});
    action->startWithTarget(target);
}

void ActionManager::remove(Action* action) {
    if (Running* r = state_->find(action)) state_->remove(*r);
}

void ActionManager::removeByTag(int tag, Node* target) {
    for (Running& r : state_->running) {
        if (!r.removed && r.target.get() == target && r.action->tag() == tag) {
            state_->remove(r);
            return;
        }
    }
}

void ActionManager::removeAllFrom(Node* target) {
    bool any = false;
    for (Running& r : state_->running) {
        if (!r.removed && r.target.get() == target) {
            r.removed = true;
            any = true;
        }
    }
    state_->paused.erase(target);
    if (any) {
        state_->anyRemoved = true;
        if (state_->depth == 0) state_->compact();
    }
}

Action* ActionManager::byTag(int tag, const Node* target) const {
    for (const Running& r : state_->running) {
        if (!r.removed && r.target.get() == target && r.action->tag() == tag) return r.action.get();
    }
    return nullptr;
}

std::size_t ActionManager::countFor(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(state_->running.begin(), state_->running.end(), [target](auto& r) {
        return !r.removed && r.target.get() == target;
    }));
}

void ActionManager::pauseTarget(Node* target) {
    state_->paused.insert(target);
}

void ActionManager::resumeTarget(Node* target) {
    state_->paused.erase(target);
}

void ActionManager::update(float dt) {
    State& s = *state_;
    ++s.depth;
    // Actions started during the pass wait for the next frame; entries are reached by index because starting
    // one may grow the list.
    std::size_t count = s.running.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (s.running[i].removed || s.paused.contains(s.running[i].target.get())) continue;
        Ref<Action> action = s.running[i].action;
        action->step(dt);
        if (!s.running[i].removed && action->isDone()) {
            s.running[i].removed = true;
            s.anyRemoved = true;
        }
    }
    --s.depth;
    s.compact();
}

}  // namespace engine
