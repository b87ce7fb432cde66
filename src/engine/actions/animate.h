/// Frame animation: shows the frames of an animation on a sprite, each for the animation's delay, as many times
/// as it loops. With `restoreOriginalFrame` the sprite gets back the frame it had when the animation ends.
#pragma once

#include "engine/actions/action.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public TimedAction {
public:
    /// Null when there is no animation or it has no frames.
    static Animate* create(Animation* animation);
    explicit Animate(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;
    Animation* animation() const { return animation_.get(); }

private:
    Ref<Animation> animation_;
    Ref<SpriteFrame> original_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    int shown_ = -1;
};

}  // namespace engine
