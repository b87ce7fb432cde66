/// Eases: they run an inner action on a bent clock. Each starts at 0 and ends at exactly 1, so the inner action
/// ends where it would without the ease.
#pragma once

#include "engine/actions/action.h"

namespace engine {

class EaseAction : public TimedAction {
public:
    explicit EaseAction(TimedAction* inner);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    TimedAction* inner() const { return inner_.get(); }

protected:
    /// Maps the time fraction.
    virtual float ease(float t) const = 0;
    Ref<TimedAction> inner_;
};

/// The curves of the plain eases, each pinned to 0 and 1 at the ends.
namespace ease_curves {
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float backIn(float t);
float backOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
}  // namespace ease_curves

/// An ease whose curve is a plain function of the time fraction.
template <float (*Curve)(float)>
class CurveEase : public EaseAction {
public:
    static CurveEase* create(TimedAction* inner) { return inner ? make<CurveEase>(inner) : nullptr; }
    explicit CurveEase(TimedAction* inner) : EaseAction(inner) {}
    Action* clone() const override { return create(static_cast<TimedAction*>(inner_->clone())); }

protected:
    float ease(float t) const override { return Curve(t); }
};

using EaseExponentialIn = CurveEase<&ease_curves::exponentialIn>;
using EaseExponentialOut = CurveEase<&ease_curves::exponentialOut>;
using EaseExponentialInOut = CurveEase<&ease_curves::exponentialInOut>;
using EaseBackIn = CurveEase<&ease_curves::backIn>;
using EaseBackOut = CurveEase<&ease_curves::backOut>;
using EaseSineIn = CurveEase<&ease_curves::sineIn>;
using EaseSineOut = CurveEase<&ease_curves::sineOut>;
using EaseSineInOut = CurveEase<&ease_curves::sineInOut>;

/// t to the power of the rate (EaseIn), or of its inverse (EaseOut).
class EaseRate : public EaseAction {
public:
    EaseRate(TimedAction* inner, float rate) : EaseAction(inner), rate_(rate) {}

protected:
    float rate_;
};

class EaseIn : public EaseRate {
public:
    static EaseIn* create(TimedAction* inner, float rate);
    EaseIn(TimedAction* inner, float rate) : EaseRate(inner, rate) {}
    Action* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseOut : public EaseRate {
public:
    static EaseOut* create(TimedAction* inner, float rate);
    EaseOut(TimedAction* inner, float rate) : EaseRate(inner, rate) {}
    Action* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseInOut : public EaseRate {
public:
    static EaseInOut* create(TimedAction* inner, float rate);
    EaseInOut(TimedAction* inner, float rate) : EaseRate(inner, rate) {}
    Action* clone() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
