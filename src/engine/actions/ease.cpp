#include "engine/actions/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
constexpr float kBackOvershoot = 1.70158f;

// Each ease below pins both ends, so that rounding never leaves the inner action short of its end.
float pinned(float t, float value) {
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

#define ENGINE_DEFINE_EASE(Name, expression)                       \
    Name* Name::create(TimedAction* inner) {                       \
        return inner ? make<Name>(inner) : nullptr;                \
    }                                                              \
    Action* Name::clone() const {                                  \
        return create(static_cast<TimedAction*>(inner_->clone())); \
    }                                                              \
    float Name::ease(float t) const {                              \
        return pinned(t, (expression));                            \
    }

ENGINE_DEFINE_EASE(EaseExponentialIn, std::pow(2.0f, 10 * (t - 1)))
ENGINE_DEFINE_EASE(EaseExponentialOut, 1 - std::pow(2.0f, -10 * t))
ENGINE_DEFINE_EASE(EaseExponentialInOut,
                   t < 0.5f ? 0.5f * std::pow(2.0f, 10 * (2 * t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1))))
ENGINE_DEFINE_EASE(EaseBackIn, t* t*((kBackOvershoot + 1) * t - kBackOvershoot))
ENGINE_DEFINE_EASE(EaseBackOut, (t - 1) * (t - 1) * ((kBackOvershoot + 1) * (t - 1) + kBackOvershoot) + 1)
ENGINE_DEFINE_EASE(EaseSineIn, 1 - std::cos(t * kHalfPi))
ENGINE_DEFINE_EASE(EaseSineOut, std::sin(t* kHalfPi))
ENGINE_DEFINE_EASE(EaseSineInOut, -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1))

#undef ENGINE_DEFINE_EASE

EaseIn* EaseIn::create(TimedAction* inner, float rate) {
    return inner ? make<EaseIn>(inner, rate) : nullptr;
}
Action* EaseIn::clone() const {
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
    return pinned(t, std::pow(t, 1 / rate_));
}

EaseInOut* EaseInOut::create(TimedAction* inner, float rate) {
    return inner ? make<EaseInOut>(inner, rate) : nullptr;
}
Action* EaseInOut::clone() const {
    return create(static_cast<TimedAction*>(inner_->clone()), rate_);
}
float EaseInOut::ease(float t) const {
    float u = t * 2;
    return pinned(t, u < 1 ? 0.5f * std::pow(u, rate_) : 1 - 0.5f * std::pow(2 - u, rate_));
}

}  // namespace engine
