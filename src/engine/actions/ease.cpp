/*
 * Bends the time fraction before it reaches the inner action. EaseAction passes on start, update
 * and stop but does not step the inner action, so the ease's own clock, set to the inner duration,
 * is what counts. The factories return null for a null inner action.
 */
#include "engine/actions/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
constexpr float kBackOvershoot = 1.70158f;

// Each ease below pins both ends, so that rounding never leaves the inner action short of its end.
float pinned(float t, float value) {
    // Only t is tested; value is not clamped, so a curve may leave the range 0 to 1 in between.
    return t <= 0 ? 0 : t >= 1 ? 1 : value;
}

}  // namespace

EaseAction::EaseAction(TimedAction* inner) : TimedAction(inner ? inner->duration() : 0), inner_(inner) {}

void EaseAction::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::update(float t) {
    if (inner_) inner_->update(ease(t));
}

void EaseAction::stop() {
    if (inner_ && inner_->target() != nullptr) inner_->stop();
    TimedAction::stop();
}

namespace ease_curves {

// Without the pin this would start at 2^-10, about 0.001, instead of 0.
float exponentialIn(float t) {
    return pinned(t, std::pow(2.0f, 10 * (t - 1)));
}
float exponentialOut(float t) {
    return pinned(t, 1 - std::pow(2.0f, -10 * t));
}
float exponentialInOut(float t) {
    // Two half-size curves that meet at 0.5: t = 0.25 gives about 0.016 and t = 0.75 about 0.984.
    return pinned(t,
                  t < 0.5f ? 0.5f * std::pow(2.0f, 10 * (2 * t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1))));
}
// Goes below 0 before it rises: t = 0.5 gives about -0.088.
float backIn(float t) {
    return pinned(t, t * t * ((kBackOvershoot + 1) * t - kBackOvershoot));
}
// The mirror of backIn, passing 1 before it settles: t = 0.5 gives about 1.088.
float backOut(float t) {
    const float u = t - 1;
    return pinned(t, u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1);
}
float sineIn(float t) {
    return pinned(t, 1 - std::cos(t * kHalfPi));
}
float sineOut(float t) {
    return pinned(t, std::sin(t * kHalfPi));
}
float sineInOut(float t) {
    return pinned(t, -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1));
}

}  // namespace ease_curves

EaseIn* EaseIn::create(TimedAction* inner, float rate) {
    return inner ? make<EaseIn>(inner, rate) : nullptr;
}
Action* EaseIn::clone() const {
    // The cast is unchecked and relies on the clone of a TimedAction being one too.
    return create(static_cast<TimedAction*>(inner_->clone()), rate_);
}
float EaseIn::ease(float t) const {
    return pinned(t, std::pow(t, rate_));
}

EaseOut* EaseOut::create(TimedAction* inner, float rate) {
    return inner ? make<EaseOut>(inner, rate) : nullptr;
}
Action* EaseOut::clone() const {
    return create(static_cast<TimedAction*>(inner_->clone()), rate_);
}
float EaseOut::ease(float t) const {
    // With rate 2, t = 0.5 gives about 0.707, where EaseIn gives 0.25.
    return pinned(t, std::pow(t, 1 / rate_));
}

EaseInOut* EaseInOut::create(TimedAction* inner, float rate) {
    return inner ? make<EaseInOut>(inner, rate) : nullptr;
}
Action* EaseInOut::clone() const {
    return create(static_cast<TimedAction*>(inner_->clone()), rate_);
}
float EaseInOut::ease(float t) const {
    // u runs from 0 to 2, one unit for each half: with rate 2, t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875.
    float u = t * 2;
    return pinned(t, u < 1 ? 0.5f * std::pow(u, rate_) : 1 - 0.5f * std::pow(2 - u, rate_));
}

}  // namespace engine
