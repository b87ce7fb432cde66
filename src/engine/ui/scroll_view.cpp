#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"

namespace engine {

namespace {

/// Samples older than this do not count towards the speed of a release.
constexpr double kSampleWindow = 0.1;
/// Below this speed, in points per second, a fling has stopped.
constexpr float kStopSpeed = 5;
/// Past an end a fling is braked this much harder, then springs back.
constexpr float kOverrunFriction = 30;
/// A frame's length for moves that come faster than the clock advances (several in one frame).
constexpr double kFrame = 1.0 / 60;

float easeOut(float t) {
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

double now() {
    return Director::instance().scheduler().now();
}

/// The widget that a touch at the point reaches first: the last drawn visible one that takes touches there.
Widget* topmostTouchable(Node* node, Vec2 world) {
    const auto below = [world](Node* child) { return child->isVisible() ? topmostTouchable(child, world) : nullptr; };
    const auto& children = node->children();
    auto child = children.rbegin();
    for (; child != children.rend() && (*child)->localZOrder() >= 0; ++child) {
        if (Widget* found = below(*child)) return found;
    }
    if (auto* widget = dynamic_cast<Widget*>(node);
        widget && widget->isTouchEnabled() && widget->isEnabled() && widget->hitTest(world)) {
        return widget;
    }
    for (; child != children.rend(); ++child) {
        if (Widget* found = below(*child)) return found;
    }
    return nullptr;
}

}  // namespace

ScrollView* ScrollView::create() {
    return make<ScrollView>();
}

ScrollView::ScrollView() {
    inner_ = Panel::create();
    inner_->setAnchorPoint({0, 0});
    addPart(inner_, 0);
    setClipping(true);
    setTouchEnabled(true);
}

Rect ScrollView::limits() const {
    const Size view = contentSize();
    const Size inner = inner_->contentSize();
    const float minX = std::min(0.0f, view.width - inner.width);
    const float minY = std::min(0.0f, view.height - inner.height);
    return Rect(minX, minY, -minX, -minY);
}

Vec2 ScrollView::clampToLimits(Vec2 p) const {
    const Rect range = limits();
    return {std::clamp(p.x, range.minX(), range.maxX()), std::clamp(p.y, range.minY(), range.maxY())};
}

void ScrollView::setContentSize(Size size) {
    Panel::setContentSize(size);
    if (inner_) setInnerContainerSize(inner_->contentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = contentSize();
    const Size before = inner_->contentSize();
    size.width = std::max(size.width, view.width);
    size.height = std::max(size.height, view.height);
    const float top = inner_->position().y + before.height;
    inner_->setContentSize(size);
    const Vec2 wanted = clampToLimits({inner_->position().x, top - size.height});
    inner_->setPosition(wanted);
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    moveContent(position - inner_->position());
}

void ScrollView::moveContent(Vec2 offset) {
    if (offset == Vec2{}) return;
    inner_->setPosition(inner_->position() + offset);
    raise(ScrollEvent::Scrolling);
    noteEdges();
}

void ScrollView::noteEdges() {
    const Rect range = limits();
    const Vec2 p = inner_->position();
    const bool vertical = direction_ != ScrollDirection::Horizontal;
    const bool horizontal = direction_ != ScrollDirection::Vertical;
    const bool top = vertical && p.y <= range.minY();
    const bool bottom = vertical && p.y >= range.maxY();
    const bool left = horizontal && p.x >= range.maxX();
    const bool right = horizontal && p.x <= range.minX();
    if (top && !atTop_) raise(ScrollEvent::ScrolledToTop);
    if (bottom && !atBottom_) raise(ScrollEvent::ScrolledToBottom);
    if (left && !atLeft_) raise(ScrollEvent::ScrolledToLeft);
    if (right && !atRight_) raise(ScrollEvent::ScrolledToRight);
    atTop_ = top;
    atBottom_ = bottom;
    atLeft_ = left;
    atRight_ = right;
}

void ScrollView::raise(ScrollEvent event) {
    if (!listener_) return;
    Ref<ScrollView> keep(this);
    const auto listener = listener_;
    listener(this, event);
}

Vec2 ScrollView::restrict(Vec2 delta) const {
    if (direction_ == ScrollDirection::Vertical) delta.x = 0;
    if (direction_ == ScrollDirection::Horizontal) delta.y = 0;
    return delta;
}

Vec2 ScrollView::resisted(Vec2 raw) const {
    const Vec2 inside = clampToLimits(raw);
    return inside + (raw - inside) * 0.5f;
}

// Moving by code ---------------------------------------------------------------------------------------------

float ScrollView::percentVertical() const {
    const Rect range = limits();
    if (range.size.height <= 0) return 0;
    return (inner_->position().y - range.minY()) / range.size.height * 100;
}

float ScrollView::percentHorizontal() const {
    const Rect range = limits();
    if (range.size.width <= 0) return 0;
    return (range.maxX() - inner_->position().x) / range.size.width * 100;
}

void ScrollView::scrollToPercentVertical(float percent, float seconds) {
    const Rect range = limits();
    const float y = range.minY() + range.size.height * std::clamp(percent, 0.0f, 100.0f) / 100;
    startTarget({inner_->position().x, y}, seconds);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds) {
    const Rect range = limits();
    const float x = range.maxX() - range.size.width * std::clamp(percent, 0.0f, 100.0f) / 100;
    startTarget({x, inner_->position().y}, seconds);
}

void ScrollView::scrollToPercentBoth(Vec2 percent, float seconds) {
    const Rect range = limits();
    const float x = range.maxX() - range.size.width * std::clamp(percent.x, 0.0f, 100.0f) / 100;
    const float y = range.minY() + range.size.height * std::clamp(percent.y, 0.0f, 100.0f) / 100;
    startTarget({x, y}, seconds);
}

void ScrollView::scrollBy(Vec2 offset) {
    auto_ = Auto::None;
    const Vec2 p = inner_->position();
    moveContent(clampToLimits(p + restrict(offset)) - p);
}

void ScrollView::wheel(float points) {
    if (touching_) return;  // a finger holds the content
    scrollBy(direction_ == ScrollDirection::Horizontal ? Vec2{points, 0} : Vec2{0, -points});
    wheelSettle_ = kWheelSettleSeconds;
}

ScrollView* scrollViewUnderWheel(Node* root, Vec2 world) {
    if (!root || !root->isVisible()) return nullptr;
    for (Node* node = topmostTouchable(root, world); node; node = node->parent()) {
        if (auto* view = dynamic_cast<ScrollView*>(node)) return view;
    }
    return nullptr;
}

void ScrollView::startTarget(Vec2 target, float seconds) {
    auto_ = Auto::None;
    if (seconds <= 0) {
        moveContent(target - inner_->position());
        return;
    }
    auto_ = Auto::Target;
    from_ = inner_->position();
    to_ = target;
    elapsed_ = 0;
    duration_ = seconds;
    bounceWhenDone_ = false;
}

void ScrollView::startBounceBack() {
    const Vec2 p = inner_->position();
    const Vec2 home = clampToLimits(p);
    if (home == p) {
        finishAuto();
        return;
    }
    // Content pulled down past its top comes back up, and so on.
    if (home.y > p.y) raise(ScrollEvent::BouncedTop);
    if (home.y < p.y) raise(ScrollEvent::BouncedBottom);
    if (home.x < p.x) raise(ScrollEvent::BouncedLeft);
    if (home.x > p.x) raise(ScrollEvent::BouncedRight);
    startTarget(home, kBounceSeconds);
    bounceWhenDone_ = true;
}

void ScrollView::finishAuto() {
    const bool was = auto_ != Auto::None;
    auto_ = Auto::None;
    if (was) raise(ScrollEvent::AutoScrollEnded);
}

void ScrollView::update(float dt) {
    Panel::update(dt);
    // The wheel at rest ends its turns as a finger's lift does, for views that settle when let go (a carousel
    // snaps to a panel).
    if (wheelSettle_ > 0 && (wheelSettle_ -= dt) <= 0) {
        wheelSettle_ = 0;
        const Size size = contentSize();
        handleRelease(convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    if (auto_ == Auto::Target) {
        elapsed_ += dt;
        const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
        const float k = easeOut(t);
        const Vec2 at = from_ + (to_ - from_) * k;
        moveContent(at - inner_->position());
        if (t >= 1) finishAuto();
        return;
    }
    if (auto_ != Auto::Fling) return;
    const Vec2 before = inner_->position();
    const bool outside = clampToLimits(before) != before;
    const float friction = outside ? kOverrunFriction : kFriction;
    velocity_ = velocity_ * std::exp(-friction * dt);
    Vec2 next = before + velocity_ * dt;
    if (!bounce_) {
        const Vec2 clamped = clampToLimits(next);
        if (clamped != next) {
            moveContent(clamped - before);
            finishAuto();
            return;
        }
    }
    moveContent(next - before);
    if (velocity_.length() < kStopSpeed) {
        if (clampToLimits(inner_->position()) != inner_->position()) {
            startBounceBack();
        } else {
            finishAuto();
        }
    }
}

// Touch ------------------------------------------------------------------------------------------------------

void ScrollView::handlePress(Vec2 world) {
    auto_ = Auto::None;
    wheelSettle_ = 0;
    touching_ = true;
    dragging_ = false;
    pressAt_ = lastAt_ = convertToNodeSpace(world);
    samples_.clear();
    // A press during a bounce takes the content where it is: undo the resistance to find the finger's place.
    const Vec2 p = inner_->position();
    const Vec2 inside = clampToLimits(p);
    raw_ = inside + (p - inside) * 2;
}

void ScrollView::handleMove(Vec2 world) {
    if (!touching_) return;
    const Vec2 at = convertToNodeSpace(world);
    if (!dragging_) {
        if (restrict(at - pressAt_).length() <= kDragThreshold) return;
        dragging_ = true;
        lastAt_ = pressAt_;  // the drag starts from the press, so the threshold's distance is not lost
    }
    raw_ += restrict(at - lastAt_);
    lastAt_ = at;
    if (!bounce_) raw_ = clampToLimits(raw_);
    const Vec2 delta = resisted(raw_) - inner_->position();
    moveContent(delta);
    samples_.push_back({delta, now()});
}

void ScrollView::handleRelease(Vec2 world) {
    if (!touching_) return;
    touching_ = false;
    if (!dragging_) {
        onTap(world);
        return;
    }
    dragging_ = false;
    const double end = now();
    Vec2 travelled;
    std::size_t counted = 0;
    double first = end;
    for (const Sample& sample : samples_) {
        if (end - sample.time > kSampleWindow) continue;
        travelled += sample.delta;
        first = std::min(first, sample.time);
        ++counted;
    }
    samples_.clear();
    const double span = std::max(end - first, kFrame * static_cast<double>(counted));
    const Vec2 p = inner_->position();
    if (clampToLimits(p) != p) {
        startBounceBack();
        return;
    }
    if (!inertia_ || counted == 0 || span <= 0) return;
    const Vec2 speed = travelled / static_cast<float>(span);
    if (speed.length() < kMinFlingSpeed) return;
    velocity_ = speed;
    auto_ = Auto::Fling;
}

bool ScrollView::touchBegan(Touch* touch) {
    if (!Widget::touchBegan(touch)) return false;
    handlePress(touch->location());
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    const bool wasPressed = isPressed();
    Widget::touchMoved(touch);
    // An enclosing scroll view may have taken the touch over just now; then this one lets it go.
    if (wasPressed && !isPressed() && !dragging_) {
        touching_ = false;
        return;
    }
    handleMove(touch->location());
}

void ScrollView::touchEnded(Touch* touch) {
    handleRelease(touch->location());
    Widget::touchEnded(touch);
}

void ScrollView::touchCancelled(Touch* touch) {
    handleRelease(touch->location());
    Widget::touchCancelled(touch);
}

void ScrollView::interceptTouch(TouchPhase phase, Widget* sender, Touch* touch) {
    Ref<ScrollView> keep(this);
    switch (phase) {
        case TouchPhase::Began: handlePress(touch->location()); break;
        case TouchPhase::Moved:
            handleMove(touch->location());
            if (dragging_) sender->cancelPress();
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: handleRelease(touch->location()); break;
    }
    // Enclosing scroll views see the touch too: a list inside a carousel scrolls one way, the carousel the other.
    Widget::interceptTouch(phase, sender, touch);
    // When one of them took the drag over, this one neither scrolls on nor counts the release as a tap.
    if (phase == TouchPhase::Moved && !dragging_ && !sender->isPressed()) touching_ = false;
}

void ScrollView::onEnter() {
    Panel::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    unscheduleUpdate();
    auto_ = Auto::None;
    touching_ = dragging_ = false;
    Panel::onExit();
}

Widget* ScrollView::makeEmpty() const {
    return ScrollView::create();
}

void ScrollView::copyFrom(const Widget& source) {
    Panel::copyFrom(source);
    const auto& from = static_cast<const ScrollView&>(source);
    direction_ = from.direction_;
    bounce_ = from.bounce_;
    inertia_ = from.inertia_;
    inner_->setContentSize(from.inner_->contentSize());
    inner_->setPosition(from.inner_->position());
    inner_->setBackgroundColor(from.inner_->backgroundColor());
}

}  // namespace engine
