/*
 * Drives the parts of composite actions by handing each one a time fraction. Sequence, Spawn and
 * Repeat turn their own fraction into elapsed time or rounds, then end each part that is due with
 * update(1) followed by stop(). RepeatForever steps its inner action instead and restarts it
 * whenever it is done. A part has to be started before it is updated, and the progress members
 * record which parts still need a stop(). The loops also test target_, so the walk ends once it is
 * null.
 */
#include "engine/actions/composite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// Absorbs the rounding left when a float fraction is scaled back up: a part this close to its end
// counts as ended. Sequence applies it to seconds, Spawn to a part's own fraction, Repeat to
// rounds.
constexpr double kPartSlack = 1e-6;

// Dropping nulls here lets the loops over parts_ dereference without a check.
std::vector<Ref<Action>> keepNonNull(const std::vector<Action*>& parts) {
    std::vector<Ref<Action>> kept;
    for (Action* a : parts) {
        if (a) kept.emplace_back(a);
    }
    return kept;
}

// Parts carry running state, such as a start value or a current index, so a copy needs parts of
// its own; shared ones would mix two runs.
std::vector<Action*> clones(const std::vector<Ref<Action>>& parts) {
    std::vector<Action*> out;
    out.reserve(parts.size());
    for (const Ref<Action>& a : parts)
        out.push_back(a->clone());
    return out;
}

}  // namespace

// The cast of a null pointer yields null, so a null action has duration 0.
float durationOf(const Action* action) {
    auto* timed = dynamic_cast<const TimedAction*>(action);
    return timed ? timed->duration() : 0.0f;
}

DelayTime* DelayTime::create(float duration) {
    return make<DelayTime>(duration);
}
Action* DelayTime::clone() const {
    return create(duration_);
}

// Sequence ---------------------------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<Action*> parts) {
    return make<Sequence>(std::vector<Action*>(parts));
}
Sequence* Sequence::create(const std::vector<Action*>& parts) {
    return make<Sequence>(parts);
}

// The running totals are kept in double so that float rounding does not build up: parts of 0.5, 0
// and 1 second give ends of 0.5, 0.5 and 1.5.
Sequence::Sequence(const std::vector<Action*>& parts) : TimedAction(0), parts_(keepNonNull(parts)) {
    double end = 0;
    for (const Ref<Action>& part : parts_) {
        if (dynamic_cast<RepeatForever*>(part.get())) logWarning("Sequence: a part that never ends stops the rest");
        end += durationOf(part.get());
        ends_.push_back(end);
    }
    duration_ = static_cast<float>(end);
}

void Sequence::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    double now = static_cast<double>(t) * duration_;
    while (current_ < parts_.size() && target_ != nullptr) {
        Action* part = parts_[current_].get();
        // A part starts only when its turn comes, so it reads the node as the earlier parts left
        // it.
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        double partDuration = durationOf(part);
        double begin = ends_[current_] - partDuration;
        // At t >= 1 whatever is left ends regardless of the sums, because duration_ is rounded to
        // float and now could fall short of the last end.
        if (t >= 1 || now + kPartSlack >= ends_[current_]) {
            part->update(1);
            part->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        part->update(static_cast<float>(partDuration > 0 ? (now - begin) / partDuration : 1.0));
        break;
    }
}

void Sequence::stop() {
    // Earlier parts were stopped as they ended and later ones have not started, so at most one
    // needs stopping.
    if (currentStarted_ && current_ < parts_.size()) parts_[current_]->stop();
    currentStarted_ = false;
    TimedAction::stop();
}

Action* Sequence::clone() const {
    return create(clones(parts_));
}

// Spawn ------------------------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<Action*> parts) {
    return make<Spawn>(std::vector<Action*>(parts));
}
Spawn* Spawn::create(const std::vector<Action*>& parts) {
    return make<Spawn>(parts);
}

Spawn::Spawn(const std::vector<Action*>& parts) : TimedAction(0), parts_(keepNonNull(parts)) {
    for (const Ref<Action>& part : parts_)
        duration_ = std::max(duration_, durationOf(part.get()));
    // Sized here as well as at the start, so that stop() can index it on a spawn that has not run.
    finished_.assign(parts_.size(), false);
}

void Spawn::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    finished_.assign(parts_.size(), false);
    for (const Ref<Action>& part : parts_)
        part->startWithTarget(target);
}

// Scales the time to each part's own length: with parts of 1 and 2 seconds, t = 0.25 means now =
// 0.5, so they get 0.5 and 0.25. At t = 0.5 the first one ends and is skipped from then on.
void Spawn::update(float t) {
    double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < parts_.size() && target_ != nullptr; ++i) {
        if (finished_[i]) continue;
        double d = durationOf(parts_[i].get());
        // A part without length goes straight to 1, which also avoids dividing by zero.
        double local = (t >= 1 || d <= 0) ? 1.0 : std::min(1.0, now / d);
        if (local + kPartSlack >= 1.0) local = 1.0;
        parts_[i]->update(static_cast<float>(local));
        if (local >= 1.0) {
            finished_[i] = true;
            parts_[i]->stop();
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        // Finished parts were stopped in update(); stopping them again would repeat their ending.
        if (!finished_[i] && parts_[i]->target() != nullptr) parts_[i]->stop();
    }
    TimedAction::stop();
}

Action* Spawn::clone() const {
    return create(clones(parts_));
}

// Repeat -----------------------------------------------------------------------------------------------------

Repeat* Repeat::create(Action* action, int times) {
    if (action == nullptr) return nullptr;
    return make<Repeat>(action, times);
}

// A negative count becomes 0: no duration, and the inner action is not started.
Repeat::Repeat(Action* action, int times)
    : TimedAction(durationOf(action) * static_cast<float>(std::max(times, 0))),
      inner_(action),
      times_(std::max(times, 0)) {}

void Repeat::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    done_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

// Counts in rounds: with times_ = 3, t = 0.5 gives total = 1.5, so the first round ends and the
// second starts and gets 0.5. One long frame can end several rounds.
void Repeat::update(float t) {
    double total = t >= 1 ? times_ : static_cast<double>(t) * times_;
    while (done_ < times_ && total + kPartSlack >= done_ + 1 && target_ != nullptr) {
        inner_->update(1);
        inner_->stop();
        ++done_;
        // There is no restart after the last round, so stop() can take done_ < times_ to mean that
        // a round may still be open.
        if (done_ < times_) inner_->startWithTarget(target_);
    }
    if (done_ < times_ && target_ != nullptr) inner_->update(static_cast<float>(total - done_));
}

void Repeat::stop() {
    if (done_ < times_ && inner_->target() != nullptr) inner_->stop();
    TimedAction::stop();
}

Action* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

// RepeatForever ----------------------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(TimedAction* action) {
    if (action == nullptr) return nullptr;
    return make<RepeatForever>(action);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // The step may run a callback that leaves this action without a target, and then there is
    // nothing to restart on.
    if (!inner_->isDone() || target_ == nullptr) return;
    double over = inner_->elapsedSeconds() - inner_->duration();
    inner_->stop();
    inner_->startWithTarget(target_);
    inner_->step(0);
    // The time past the end starts the next round, so rounds do not drift; an action of no length runs once a
    // frame rather than without end.
    if (over > 0 && inner_->duration() > 0) {
        // Whole rounds in the excess are dropped: with a length of 0.5 and 1.3 elapsed, over is
        // 0.8 and the new round begins at 0.3.
        inner_->setElapsed(std::fmod(over, static_cast<double>(inner_->duration())));
        inner_->step(0);
    }
}

void RepeatForever::stop() {
    if (inner_->target() != nullptr) inner_->stop();
    Action::stop();
}

Action* RepeatForever::clone() const {
    // clone() returns a plain Action while create() needs a TimedAction; a failed cast gives null.
    auto* inner = dynamic_cast<TimedAction*>(inner_->clone());
    return inner ? create(inner) : nullptr;
}

}  // namespace engine
