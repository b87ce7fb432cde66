/*
 * Gives scene nodes touch handling, lookup by name, pinning to the visible area and cloning. While
 * a touch-enabled widget is in the running scene, a listener feeds it touches; it updates its
 * press state, offers each phase to its widget ancestors and then calls its own callbacks. An
 * ancestor can take a touch over by cancelling the press, after which the sender only relays the
 * remaining phases. Listeners are dropped on leaving the scene.
 */
#include "engine/ui/widget.h"

#include <algorithm>
#include <deque>

#include "engine/scene/director.h"

namespace engine {

Widget* Widget::create() {
    return make<Widget>();
}

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacity(true);
    setCascadeColor(true);
}

Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Outside the running scene only the flag changes; onEnter registers the listener later.
    if (!isRunning()) return;
    if (enabled) {
        registerTouch();
    } else {
        unregisterTouch();
    }
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Only the press ends here. tracking_ stays set, so ancestors still hear the rest of the
    // touch.
    if (!enabled && pressed_) cancelPress();
    onLookChanged();
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    onLookChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onLookChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    // The listener holds its own copy of the flag, so one already registered must be updated too.
    if (listener_) listener_->swallowTouches = swallow;
}

bool Widget::hitTest(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const Size size = contentSize();
    if (!Rect(0, 0, size.width, size.height).contains(local)) return false;
    // A point inside the widget's box still misses where the widget is clipped away.
    return !isClippedAt(world);
}

void Widget::addTouchListener(TouchCallback callback) {
    touchCallbacks_.push_back(std::move(callback));
}

void Widget::clearTouchListeners() {
    touchCallbacks_.clear();
}

void Widget::fire(TouchPhase phase) {
    // A callback may add listeners or drop this widget; keep both alive for the call.
    Ref<Widget> keep(this);
    const auto callbacks = touchCallbacks_;
    for (const auto& callback : callbacks) {
        if (callback) callback(this, phase);
    }
}

void Widget::cancelPress() {
    if (!pressed_) return;
    // Cleared before the callbacks run, so a nested cancel from one of them does nothing.
    pressed_ = false;
    setHighlighted(false);
    fire(TouchPhase::Cancelled);
}

bool Widget::touchBegan(Touch* touch) {
    if (!touchEnabled_ || !enabled_ || !isVisibleOnScreen()) return false;
    if (!hitTest(touch->location())) return false;
    Ref<Widget> keep(this);
    pressed_ = true;
    // tracking_ lasts until the touch ends or the listener goes, while pressed_ can fall earlier
    // when the press is cancelled. Moves and the end are relayed upward on the first, but reach
    // this widget's callbacks only on the second.
    tracking_ = true;
    setHighlighted(true);
    if (Widget* up = widgetParent()) up->interceptTouch(TouchPhase::Began, this, touch);
    fire(TouchPhase::Began);
    return true;
}

void Widget::touchMoved(Touch* touch) {
    if (!tracking_) return;
    Ref<Widget> keep(this);
    if (Widget* up = widgetParent()) up->interceptTouch(TouchPhase::Moved, this, touch);
    if (!pressed_) return;  // an ancestor took the touch over
    // Sliding off the widget only removes the highlight; sliding back restores it, and the press
    // goes on meanwhile.
    setHighlighted(hitTest(touch->location()));
    fire(TouchPhase::Moved);
}

void Widget::touchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    Ref<Widget> keep(this);
    if (Widget* up = widgetParent()) up->interceptTouch(TouchPhase::Ended, this, touch);
    if (!pressed_) return;
    pressed_ = false;
    setHighlighted(false);
    // A click needs the release to fall inside the widget; a release outside is reported as
    // cancelled. The order is touch callbacks, then onClick, then the click handler.
    if (hitTest(touch->location())) {
        fire(TouchPhase::Ended);
        onClick();
        if (click_) {
            // Called through a copy, since the handler may replace click_ and would otherwise
            // destroy itself while running.
            const auto click = click_;
            click(this);
        }
    } else {
        fire(TouchPhase::Cancelled);
    }
}

void Widget::touchCancelled(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    Ref<Widget> keep(this);
    if (Widget* up = widgetParent()) up->interceptTouch(TouchPhase::Cancelled, this, touch);
    // Does nothing when an ancestor has already cancelled the press, so Cancelled is not reported
    // twice.
    cancelPress();
}

void Widget::interceptTouch(TouchPhase phase, Widget* sender, Touch* touch) {
    // By default a widget only passes the touch further up, with the original sender unchanged; an
    // override that wants outer widgets to hear it must do the same.
    if (Widget* up = widgetParent()) up->interceptTouch(phase, sender, touch);
}

Widget* Widget::widgetParent() const {
    // Plain nodes in between are stepped over, so the result need not be the direct parent.
    for (Node* node = parent(); node; node = node->parent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

Widget* Widget::findByName(std::string_view name) const {
    // Searches breadth first, so a match nearer the widget wins over a deeper one. The widget
    // itself is not tested, and a plain node of that name is passed over while its children are
    // still searched.
    std::deque<const Node*> queue{this};
    while (!queue.empty()) {
        const Node* node = queue.front();
        queue.pop_front();
        for (Node* child : node->children()) {
            if (child->name() == name) {
                if (auto* widget = dynamic_cast<Widget*>(child)) return widget;
            }
            queue.push_back(child);
        }
    }
    return nullptr;
}

void Widget::registerTouch() {
    if (listener_) return;
    listener_ = TouchListener::create();
    listener_->swallowTouches = swallow_;
    // The callbacks hold the widget weakly, so the listener neither keeps it alive nor reaches it
    // after its destruction.
    Weak<Widget> self(this);
    listener_->onBegan = [self](Touch* touch, Event*) {
        Widget* widget = self.get();
        return widget && widget->touchBegan(touch);
    };
    listener_->onMoved = [self](Touch* touch, Event*) {
        if (Widget* widget = self.get()) widget->touchMoved(touch);
    };
    listener_->onEnded = [self](Touch* touch, Event*) {
        if (Widget* widget = self.get()) widget->touchEnded(touch);
    };
    listener_->onCancelled = [self](Touch* touch, Event*) {
        if (Widget* widget = self.get()) widget->touchCancelled(touch);
    };
    Director::instance().events().addListener(listener_.get(), this);
}

void Widget::unregisterTouch() {
    if (!listener_) return;
    Director::instance().events().removeListener(listener_.get());
    listener_.reset();
    // The press state is dropped without a Cancelled callback, and a touch still under way is
    // forgotten.
    pressed_ = false;
    tracking_ = false;
    setHighlighted(false);
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) registerTouch();
    if (pinning_.any()) {
        // Placed on every entry, because the visible area or the parent may have changed while the
        // widget was outside the scene.
        placePinned();
        if (!resizeListener_) {
            Weak<Widget> self(this);
            resizeListener_ =
                Director::instance().events().addCustomListener(kVisibleSizeChangedEvent, [self](CustomEvent*) {
                    if (Widget* w = self.get()) {
                        w->placePinned();
                    }
                });
        }
    }
}

void Widget::onExit() {
    unregisterTouch();
    if (resizeListener_) {
        Director::instance().events().removeListener(resizeListener_.get());
        resizeListener_.reset();
    }
    Node::onExit();
}

void Widget::setPinning(const Pinning& pinning) {
    pinning_ = pinning;
    // Before the widget is running only the values are stored; onEnter does the placing.
    if (isRunning()) placePinned();
}

void Widget::placePinned() {
    Node* up = parent();
    if (!up) return;
    const Director& director = Director::instance();
    const Vec2 origin = director.visibleOrigin();
    const Size visible = director.visibleSize();
    // The visible area's corners in the parent's space; pinning assumes the parent is not rotated.
    const Affine toParent = up->fromWorldTransform();
    const Vec2 low = toParent.apply(origin);
    const Vec2 high = toParent.apply({origin.x + visible.width, origin.y + visible.height});
    const Rect box = boundingBox();
    Vec2 at = position();
    // Distances from the position to the edges of the bounding box, measured in the parent's
    // space. They let a pinned edge, rather than the anchor point, be set at the wanted margin.
    const float belowAnchor = at.y - box.minY();
    const float aboveAnchor = box.maxY() - at.y;
    const float leftOfAnchor = at.x - box.minX();
    const float rightOfAnchor = box.maxX() - at.x;
    // Top wins over bottom and left over right when both are set; an axis without a pin keeps its
    // position. With the visible top at 720, a top margin of 10 and 25 above the anchor, y becomes
    // 685.
    if (pinning_.top) {
        at.y = std::max(low.y, high.y) - *pinning_.top - aboveAnchor;
    } else if (pinning_.bottom) {
        at.y = std::min(low.y, high.y) + *pinning_.bottom + belowAnchor;
    }
    if (pinning_.left) {
        at.x = std::min(low.x, high.x) + *pinning_.left + leftOfAnchor;
    } else if (pinning_.right) {
        at.x = std::max(low.x, high.x) - *pinning_.right - rightOfAnchor;
    }
    setPosition(at);
}

Rect Widget::worldRect() const {
    const Size size = contentSize();
    return toWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

void Widget::addPart(Node* part, int z) {
    // Listed as well as added, so clone() can tell a part from an ordinary child.
    parts_.push_back(part);
    addChild(part, z);
}

void Widget::removePart(Node* part) {
    // Taken off the list first, so no pointer to it remains once the parent lets go of it.
    parts_.erase(std::remove(parts_.begin(), parts_.end(), part), parts_.end());
    part->removeFromParent();
}

bool Widget::isPart(const Node* node) const {
    return std::find(parts_.begin(), parts_.end(), node) != parts_.end();
}

Widget* Widget::makeEmpty() const {
    return Widget::create();
}

void Widget::copyFrom(const Widget& source) {
    setName(source.name());
    setTag(source.tag());
    setAnchorPoint(source.anchorPoint());
    setContentSize(source.contentSize());
    setPosition(source.position());
    setScale(source.scaleX(), source.scaleY());
    setRotation(source.rotation());
    setLocalZOrder(source.localZOrder());
    setVisible(source.isVisible());
    setOpacity(source.opacity());
    setColor(source.color());
    setCascadeOpacity(source.cascadesOpacity());
    setIgnoreAnchorForPosition(source.ignoresAnchorForPosition());
    // Written straight to the fields, which skips listener registration and look updates; clone()
    // refreshes the look afterwards and onEnter registers touch. Touch callbacks and the click
    // handler are not carried over.
    touchEnabled_ = source.touchEnabled_;
    enabled_ = source.enabled_;
    bright_ = source.bright_;
    swallow_ = source.swallow_;
    userValue_ = source.userValue_;
    userData_ = source.userData_;
    pinning_ = source.pinning_;
}

Widget* Widget::clone() const {
    Widget* copy = makeEmpty();
    copy->copyFrom(*this);
    // Called once all fields are in place, since copying them did not go through the setters that
    // report a changed look.
    copy->onLookChanged();
    for (Node* child : cloneSources()) {
        // Parts are not cloned as children, and neither are plain nodes; the remaining widgets are
        // cloned recursively and keep their z-order.
        if (isPart(child)) continue;
        if (auto* widget = dynamic_cast<Widget*>(child)) copy->adoptClone(widget->clone(), widget->localZOrder());
    }
    return copy;
}

}  // namespace engine
