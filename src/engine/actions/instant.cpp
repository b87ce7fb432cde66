/*
 * Performs one-off effects in update() and ignores the fraction passed in. Stepped directly, an
 * action marks itself done and calls update(1); inside a Sequence, Spawn or Repeat the container
 * calls update(1) itself and done_ plays no part.
 */
#include "engine/actions/instant.h"

#include "engine/scene/node.h"

namespace engine {

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Cleared so that an action started again is not taken for finished.
    done_ = false;
}

void InstantAction::step(float dt) {
    (void)dt;
    // Set before update(), so that a callback which looks at this action already finds it done.
    done_ = true;
    update(1);
}

CallFunc* CallFunc::create(std::function<void()> callback) {
    return make<CallFunc>(std::move(callback));
}
void CallFunc::update(float t) {
    (void)t;
    // Calling an empty std::function would throw, so it is skipped.
    if (callback_) callback_();
}
Action* CallFunc::clone() const {
    return create(callback_);
}

Show* Show::create() {
    return make<Show>();
}
void Show::update(float t) {
    (void)t;
    if (target_) target_->setVisible(true);
}
Action* Show::clone() const {
    return create();
}

Hide* Hide::create() {
    return make<Hide>();
}
void Hide::update(float t) {
    (void)t;
    if (target_) target_->setVisible(false);
}
Action* Hide::clone() const {
    return create();
}

ToggleVisibility* ToggleVisibility::create() {
    return make<ToggleVisibility>();
}
void ToggleVisibility::update(float t) {
    (void)t;
    if (target_) target_->setVisible(!target_->isVisible());
}
Action* ToggleVisibility::clone() const {
    return create();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return make<RemoveSelf>(cleanup);
}
void RemoveSelf::update(float t) {
    (void)t;
    // Removal can affect the action that contains this one, which is why the containers test
    // target_ again after a part has run.
    if (target_) target_->removeFromParent(cleanup_);
}
Action* RemoveSelf::clone() const {
    return create(cleanup_);
}

Place* Place::create(Vec2 position) {
    return make<Place>(position);
}
void Place::update(float t) {
    (void)t;
    if (target_) target_->setPosition(position_);
}
Action* Place::clone() const {
    return create(position_);
}

}  // namespace engine
