#include "hall/widgets/scroll_view_ex.h"

#include "engine/base/object.h"
#include "engine/scene/events.h"

ScrollViewEx* ScrollViewEx::create() {
    return engine::make<ScrollViewEx>();
}

engine::Widget* ScrollViewEx::createInstance() {
    return create();
}

void ScrollViewEx::scrollingEvent() {
    raise(EventType::Scrolling);
}

void ScrollViewEx::scrollEndEvent() {
    raise(EventType::Released);
}

void ScrollViewEx::raise(EventType type) {
    if (!listener_) return;
    // The listener may drop the view, or set another listener, while it runs.
    engine::Ref<ScrollViewEx> keep(this);
    const auto listener = listener_;
    listener(this, type);
}

// The widget's own touch bookkeeping is skipped on purpose: no hit test, no pressed state, no click.
bool ScrollViewEx::touchBegan(engine::Touch* touch) {
    handlePress(touch->location());
    return true;
}

void ScrollViewEx::touchMoved(engine::Touch* touch) {
    handleMove(touch->location());
}

void ScrollViewEx::touchEnded(engine::Touch* touch) {
    handleRelease(touch->location());
}

void ScrollViewEx::touchCancelled(engine::Touch* touch) {
    handleRelease(touch->location());
}

void ScrollViewEx::handleRelease(engine::Vec2 world) {
    engine::Ref<ScrollViewEx> keep(this);
    ScrollView::handleRelease(world);
    scrollEndEvent();
}

void ScrollViewEx::moveContent(engine::Vec2 offset) {
    // A zero offset moves nothing, so it is not news either.
    if (offset == engine::Vec2{}) return;
    ScrollView::moveContent(offset);
    scrollingEvent();
}

engine::Widget* ScrollViewEx::makeEmpty() const {
    return create();
}
