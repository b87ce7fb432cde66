/// Actions that change how a node looks: opacity, colour and blinking.
#pragma once

#include <cstdint>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

class FadeTo : public TimedAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity) : TimedAction(duration), end_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

/// To full opacity from wherever the node stands.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    Action* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    Action* clone() const override;
};

class TintTo : public TimedAction {
public:
    static TintTo* create(float duration, Color3B color);
    TintTo(float duration, Color3B color) : TimedAction(duration), end_(color) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    Color3B end_;
    Color3B start_;
};

/// Hides and shows the node `times` times; when it ends or is stopped the node is as visible as before.
class Blink : public TimedAction {
public:
    static Blink* create(float duration, int times);
    Blink(float duration, int times) : TimedAction(duration), times_(times) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;

private:
    int times_;
    bool wasVisible_ = true;
};

}  // namespace engine
