/*
 * Scales and rotates a node between values read at the start and an end that is either given or
 * derived from them. ScaleBy only works out its end at the start and leaves the rest to ScaleTo's
 * update, while the two rotations each have their own update because they treat full turns
 * differently.
 */
#include "engine/actions/transform.h"

#include <cmath>

#include "engine/base/object.h"
#include "engine/scene/node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return make<ScaleTo>(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return make<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1) {  // exact, where an overshooting ease may pass beyond 1
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

Action* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return make<ScaleBy>(duration, factor, factor);
}
ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return make<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    // The base start has to come first, since it reads the scale that the factors multiply. A
    // factor of 2 on a scale of 1.5 ends at 3, and a second run from there ends at 6.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

Action* ScaleBy::clone() const {
    // Passes the factors, not endX_ and endY_, which hold absolute scales from the latest start.
    return create(duration_, byX_, byY_);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return make<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->rotation();
    // Takes the shorter way round: from 350 to 10 the difference of -340 becomes 20.
    diff_ = std::remainder(end_ - start_, 360.0f);  // into [-180, 180]
}

void RotateTo::update(float t) {
    // The last frame sets end_ itself, because start_ + diff_ may be a full turn away: 350 + 20 is
    // 370, not 10.
    if (target_) target_->setRotation(t == 1 ? end_ : start_ + diff_ * t);
}

Action* RotateTo::clone() const {
    return create(duration_, end_);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return make<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) {
    // Nothing is wrapped here, so 720 degrees makes two full turns.
    if (target_) target_->setRotation(start_ + by_ * t);
}

Action* RotateBy::clone() const {
    return create(duration_, by_);
}

ScaleBy* ScaleBy::reverse() const {
    // A factor of 2 turns into 0.5; 0 has no inverse, so that axis gets 1 and keeps its scale.
    return create(duration_, byX_ != 0 ? 1 / byX_ : 1, byY_ != 0 ? 1 / byY_ : 1);
}

RotateBy* RotateBy::reverse() const {
    return create(duration_, -by_);
}

}  // namespace engine
