#include "engine/actions/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"

namespace engine {

namespace {
float lengthOf(const Animation* a) {
    return a ? a->delayPerFrame() * static_cast<float>(a->frames().size()) * static_cast<float>(std::max(a->loops(), 1))
             : 0.0f;
}
}  // namespace

Animate* Animate::create(Animation* animation) {
    if (animation == nullptr || animation->frames().empty()) {
        logWarning("Animate: an animation without frames");
        return nullptr;
    }
    return make<Animate>(animation);
}

Animate::Animate(Animation* animation) : TimedAction(lengthOf(animation)), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (sprite_ == nullptr) logWarning("Animate: the target '{}' is not a sprite", target ? target->name() : "");
    original_ = sprite_ ? sprite_->spriteFrame() : nullptr;
    shown_ = -1;
}

void Animate::update(float t) {
    if (sprite_ == nullptr || target_ == nullptr) return;
    const auto& frames = animation_->frames();
    int perLoop = static_cast<int>(frames.size());
    int total = perLoop * std::max(animation_->loops(), 1);
    int index = std::min(static_cast<int>(std::floor(t * static_cast<float>(total))), total - 1) % perLoop;
    if (index == shown_) return;
    shown_ = index;
    sprite_->setSpriteFrame(frames[static_cast<std::size_t>(index)].get());
}

void Animate::stop() {
    if (sprite_ && target_ && animation_->restoreOriginalFrame && original_) sprite_->setSpriteFrame(original_.get());
    sprite_ = nullptr;
    TimedAction::stop();
}

Action* Animate::clone() const {
    return create(animation_.get());
}

}  // namespace engine
