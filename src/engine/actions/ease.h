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

#define ENGINE_DECLARE_EASE(Name)                                \
    class Name : public EaseAction {                             \
    public:                                                      \
        static Name* create(TimedAction* inner);                 \
        explicit Name(TimedAction* inner) : EaseAction(inner) {} \
        Action* clone() const override;                          \
                                                                 \
    protected:                                                   \
        float ease(float t) const override;                      \
    };

ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseExponentialInOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)

#undef ENGINE_DECLARE_EASE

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
