/*
 * Moves a node by computing its position from the start point and the time fraction. The position
 * is set, not added to, so of two such actions running on one node the last to update wins. The
 * "To" classes reuse the "By" update: once the base start has stored start_, they turn their end
 * point into offsets.
 */
#include "engine/actions/motion.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return make<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->position();
}

void MoveBy::update(float t) {
    // Tests for exactly 1, not beyond it, so an overshooting ease can carry the node past the end
    // and back.
    if (target_) target_->setPosition(t == 1 ? start_ + delta_ : start_ + delta_ * t);
}

Action* MoveBy::clone() const {
    return create(duration_, delta_);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return make<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out at each start: from (10, 0) to (50, 0) the delta is (40, 0), and a second run
    // from (50, 0) has a delta of zero.
    delta_ = end_ - start_;
}

Action* MoveTo::clone() const {
    return create(duration_, end_);
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return make<JumpBy>(duration, delta, height, jumps);
}

void JumpBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->position();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // phase is the place within the current jump: with 2 jumps, t = 0.25 gives 0.5 and t = 0.5
    // gives 0, a landing.
    float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // 4 * phase * (1 - phase) is a parabola that peaks at 1 in mid-jump, so height_ is the top of
    // the arc. From t = 1 on the lift is 0, so an overshooting ease does not begin another jump.
    float lift = t >= 1 ? 0 : height_ * 4 * phase * (1 - phase);
    target_->setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t + lift);
}

Action* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return make<JumpTo>(duration, position, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

Action* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

BezierBy* BezierBy::create(float duration, const BezierConfig& curve) {
    return make<BezierBy>(duration, curve);
}

void BezierBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->position();
}

void BezierBy::update(float t) {
    if (!target_) return;
    float u = 1 - t;
    // The start is the origin of the offsets, so its term vanishes.
    Vec2 p = curve_.control1 * (3 * u * u * t) + curve_.control2 * (3 * u * t * t) + curve_.end * (t * t * t);
    target_->setPosition(start_ + p);
}

Action* BezierBy::clone() const {
    return create(duration_, curve_);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& curve) {
    return make<BezierTo>(duration, curve);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // absolute_ stays as given and curve_ is rebuilt from it, so a restart from another place
    // still ends at the same point.
    curve_ = {absolute_.control1 - start_, absolute_.control2 - start_, absolute_.end - start_};
}

Action* BezierTo::clone() const {
    // Passes absolute_, because curve_ holds offsets that fit only the latest start.
    return create(duration_, absolute_);
}

MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

JumpBy* JumpBy::reverse() const {
    // The height keeps its sign, so the way back jumps in the same direction as the way there.
    return create(duration_, -delta_, height_, jumps_);
}

}  // namespace engine
