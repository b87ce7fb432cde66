/// A scrolling viewport: an inner container larger than the view, moved by drags, clipped to the view.
///
/// A drag flings the content on with inertia when released fast enough; past an end the content follows the
/// finger at half speed and springs back when released (bounce), or stops at the end without bounce. The
/// motion runs on the engine clock. A touch that begins on a child widget stays the child's until it has
/// moved beyond `kDragThreshold`; then the view scrolls and the child's press is cancelled.
///
/// Positions: the inner container's bottom-left corner in the view's space. Vertically, 0 percent shows the
/// top of the content and 100 percent its bottom; horizontally 0 percent shows the left end.
///
/// Children of the content go into `innerContainer()`; subclasses may replace the touch steps (`handlePress`,
/// `handleMove`, `handleRelease`) and see every move of the content through `moveContent`.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/panel.h"

namespace engine {

enum class ScrollDirection { Vertical, Horizontal, Both };

enum class ScrollEvent {
    Scrolling,
    ScrolledToTop,
    ScrolledToBottom,
    ScrolledToLeft,
    ScrolledToRight,
    BouncedTop,
    BouncedBottom,
    BouncedLeft,
    BouncedRight,
    AutoScrollEnded,
};

class ScrollView : public Panel {
public:
    using EventCallback = std::function<void(ScrollView*, ScrollEvent)>;

    /// Distance in points after which a touch is a drag.
    static constexpr float kDragThreshold = 8;
    /// Slowest release, in points per second, that still flings the content on.
    static constexpr float kMinFlingSpeed = 60;
    /// How quickly a fling slows down: its speed falls by e every 1 / kFriction seconds.
    static constexpr float kFriction = 4;
    static constexpr float kBounceSeconds = 0.3f;
    static constexpr float kWheelSettleSeconds = 0.25f;

    static ScrollView* create();
    ScrollView();

    void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection direction() const { return direction_; }
    Panel* innerContainer() const { return inner_; }
    /// Never smaller than the view; the content's top edge stays where it was.
    void setInnerContainerSize(Size size);
    Size innerContainerSize() const { return inner_->contentSize(); }
    void setInnerContainerPosition(Vec2 position);
    Vec2 innerContainerPosition() const { return inner_->position(); }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaEnabled(bool on) { inertia_ = on; }
    bool isInertiaEnabled() const { return inertia_; }
    void addEventListener(EventCallback callback) { listener_ = std::move(callback); }

    // Moving by code; a time of 0 or less jumps. ----------------------------------------------------------
    void scrollToPercentVertical(float percent, float seconds);
    void scrollToPercentHorizontal(float percent, float seconds);
    void scrollToPercentBoth(Vec2 percent, float seconds);
    void scrollToTop(float seconds) { scrollToPercentVertical(0, seconds); }
    void scrollToBottom(float seconds) { scrollToPercentVertical(100, seconds); }
    void scrollToLeft(float seconds) { scrollToPercentHorizontal(0, seconds); }
    void scrollToRight(float seconds) { scrollToPercentHorizontal(100, seconds); }
    void jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0); }
    void jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0); }
    void jumpToTop() { scrollToTop(0); }
    void jumpToBottom() { scrollToBottom(0); }
    void jumpToLeft() { scrollToLeft(0); }
    void jumpToRight() { scrollToRight(0); }
    /// Moves the content by `offset` along the view's direction, kept within the ends.
    void scrollBy(Vec2 offset);
    /// A mouse wheel turned by `points` (positive away from the user) shows what lies above, or to the left in
    /// a horizontal view, as a finger dragging that far down or right would, without a fling. Once the wheel has
    /// rested for `kWheelSettleSeconds` the view is told of a release, as after a lift of the finger. Nothing
    /// happens while a finger holds the content.
    void wheel(float points);
    /// Where the content stands, as the percentages above.
    float percentVertical() const;
    float percentHorizontal() const;
    /// True while a fling, a bounce or a timed scroll moves the content.
    bool isAutoScrolling() const { return auto_ != Auto::None; }
    /// True once the current touch has become a drag.
    bool isDragging() const { return dragging_; }

    // Touch steps, at world points. --------------------------------------------------------------------------
    virtual void handlePress(Vec2 world);
    virtual void handleMove(Vec2 world);
    virtual void handleRelease(Vec2 world);

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void interceptTouch(TouchPhase phase, Widget* sender, Touch* touch) override;

    void setContentSize(Size size) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

protected:
    /// Moves the content by `offset` and raises the scrolling events; every motion goes through here.
    virtual void moveContent(Vec2 offset);
    /// A touch ended without becoming a drag, at this world point.
    virtual void onTap(Vec2 world) { (void)world; }
    void raise(ScrollEvent event);
    Widget* makeEmpty() const override;
    void copyFrom(const Widget& source) override;
    void adoptClone(Widget* child, int z) override { inner_->addChild(child, z); }
    std::vector<Node*> cloneSources() const override { return inner_->children(); }

    /// The allowed range of the inner container's position.
    Rect limits() const;

private:
    enum class Auto { None, Fling, Target };
    struct Sample {
        Vec2 delta;
        double time;
    };
    Vec2 restrict(Vec2 delta) const;
    /// Past an end the content follows the finger at half speed.
    Vec2 resisted(Vec2 raw) const;
    Vec2 clampToLimits(Vec2 position) const;
    void startTarget(Vec2 target, float seconds);
    void startBounceBack();
    void finishAuto();
    void noteEdges();

    Panel* inner_ = nullptr;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounce_ = true;
    bool inertia_ = true;
    EventCallback listener_;

    bool touching_ = false;
    bool dragging_ = false;
    Vec2 pressAt_;
    Vec2 lastAt_;
    Vec2 raw_;  // where the finger alone would have put the content, before resistance past the ends
    std::vector<Sample> samples_;

    Auto auto_ = Auto::None;
    Vec2 velocity_;
    Vec2 from_;
    Vec2 to_;
    float elapsed_ = 0;
    float duration_ = 0;
    bool bounceWhenDone_ = false;
    float wheelSettle_ = 0;  // seconds until the wheel counts as at rest; 0 when it is
    bool atTop_ = false, atBottom_ = false, atLeft_ = false, atRight_ = false;
};

/// The scroll view that a mouse wheel over this world point moves: the one holding the topmost widget that would
/// take a touch there (the view itself, or a button of its list), or none when that widget lies in no scroll
/// view. So the wheel presses nothing, and a popup over a list keeps the list still.
ScrollView* scrollViewUnderWheel(Node* root, Vec2 world);

}  // namespace engine
