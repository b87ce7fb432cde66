/*
 * Blends opacity and colour from the values read at the start towards fixed end values, and
 * switches visibility in time slices for blinking. Start values are read in startWithTarget(), so
 * an action that is started again works from the node's look at that moment.
 */
#include "engine/actions/look.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

namespace {
// Works in float so that a downward change keeps its sign, then rounds to nearest: 255 to 0 at t =
// 0.5 is 127.5, which becomes 128.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}
}  // namespace

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return make<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    // An ease may pass beyond 1; without the limit, 0 to 255 at t = 1.088 would give 277, too
    // large for a byte.
    if (target_) target_->setOpacity(mix(start_, end_, std::min(t, 1.0f)));
}

Action* FadeTo::clone() const {
    return create(duration_, end_);
}

FadeIn* FadeIn::create(float duration) {
    return make<FadeIn>(duration);
}
// Overridden so that the copy is a FadeIn again, not a plain FadeTo.
Action* FadeIn::clone() const {
    return create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return make<FadeOut>(duration);
}
Action* FadeOut::clone() const {
    return create(duration_);
}

TintTo* TintTo::create(float duration, Color3B color) {
    return make<TintTo>(duration, color);
}

void TintTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->color();
}

void TintTo::update(float t) {
    if (!target_) return;
    t = std::min(t, 1.0f);
    target_->setColor({mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t)});
}

Action* TintTo::clone() const {
    return create(duration_, end_);
}

Blink* Blink::create(float duration, int times) {
    return make<Blink>(duration, times);
}

void Blink::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float t) {
    // Also keeps the slice below from dividing by zero.
    if (!target_ || times_ <= 0) return;
    if (t >= 1) {
        target_->setVisible(wasVisible_);
        return;
    }
    // Each blink is a slice of the time: hidden in its first half, shown in its second.
    float slice = 1.0f / static_cast<float>(times_);
    // With times_ = 2 a slice is 0.5: t = 0.1 is hidden, t = 0.3 shown, and t = 0.6 falls 0.1 into
    // the second slice, hidden again.
    float within = std::fmod(t, slice);
    target_->setVisible(within > slice / 2);
}

// Covers a stop in mid-blink, when the node may be hidden. It comes before the base stop() because
// it needs target_.
void Blink::stop() {
    if (target_) target_->setVisible(wasVisible_);
    TimedAction::stop();
}

Action* Blink::clone() const {
    return create(duration_, times_);
}

}  // namespace engine
