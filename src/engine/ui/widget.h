/// The base of every widget: a node that takes touches through its transform and every clipping ancestor,
/// reports them to its listeners, and acts when the touch ends inside it (a click); a touch that ends outside,
/// or that an enclosing scroll view takes over, is cancelled instead.
///
/// A widget can be pinned to an edge of the visible area, with a margin; pinning is applied when the widget
/// enters the running scene and whenever the visible size changes (`kVisibleSizeChangedEvent`).
///
/// `clone()` copies the whole subtree of widgets with their properties, names, tags and user data; touch and
/// click callbacks and plain (non-widget) nodes added by hand are not copied.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/node.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Where a widget sits relative to the visible area. Each edge is optional; a margin is in points, inwards.
struct Pinning {
    std::optional<float> top;
    std::optional<float> bottom;
    std::optional<float> left;
    std::optional<float> right;
    bool any() const { return top || bottom || left || right; }
};

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget*, TouchPhase)>;
    using ClickCallback = std::function<void(Widget*)>;

    static Widget* create();
    Widget();
    ~Widget() override;

    // Touch --------------------------------------------------------------------------------------------------
    /// A widget takes no touches until this is on; buttons, check boxes and text fields switch it on themselves.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// Bright is the normal look; not bright is dimmed (and still touchable when enabled).
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    /// True between a press and its end or cancellation, while the finger is inside.
    bool isHighlighted() const { return highlighted_; }
    /// True from a press until its end, its cancellation or its take-over by a scroll view, inside or not.
    bool isPressed() const { return pressed_; }
    /// With swallowing on (the default) a touch this widget takes reaches nothing below it.
    void setSwallowTouches(bool swallow);

    /// True when the world point is inside the widget's rectangle and no clipping ancestor hides it there.
    virtual bool hitTest(Vec2 world) const;
    /// Listeners get every phase; several may be added. The click callback runs when a touch ends inside.
    void addTouchListener(TouchCallback callback);
    void clearTouchListeners();
    void setClickCallback(ClickCallback callback) { click_ = std::move(callback); }

    /// Ends the current press without a click: the widget gets `Cancelled`. A scroll view calls it on a child
    /// whose touch turned into a drag.
    void cancelPress();

    /// Touch steps, in the order the dispatcher calls them; subclasses may replace them.
    virtual bool touchBegan(Touch* touch);
    virtual void touchMoved(Touch* touch);
    virtual void touchEnded(Touch* touch);
    virtual void touchCancelled(Touch* touch);

    /// A descendant's touch passes up here first; the default hands it on to the nearest widget ancestor.
    /// Scroll views use it to take over a drag that began on a child.
    virtual void interceptTouch(TouchPhase phase, Widget* sender, Touch* touch);

    // Identity and data --------------------------------------------------------------------------------------
    /// Deep search below this widget by name, the shallowest match first.
    Widget* findByName(std::string_view name) const;
    template <class T>
    T* findByName(std::string_view name) const {
        return dynamic_cast<T*>(findByName(name));
    }
    void setUserValue(std::int64_t value) { userValue_ = value; }
    std::int64_t userValue() const { return userValue_; }
    void setUserData(std::any data) { userData_ = std::move(data); }
    const std::any& userData() const { return userData_; }

    // Placement ----------------------------------------------------------------------------------------------
    void setPinning(const Pinning& pinning);
    const Pinning& pinning() const { return pinning_; }
    /// The widget's rectangle in world space (its bounding box after every transform).
    Rect worldRect() const;

    // Cloning ------------------------------------------------------------------------------------------------
    /// A copy of this widget and its widget descendants, handed to the frame pool.
    Widget* clone() const;

    /// Named animations of a loaded layout live on its root (see `Timeline`).
    void setTimelines(Object* timelines) { timelines_ = timelines; }
    Object* timelines() const { return timelines_.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    /// A fresh instance of the same type; every widget type overrides it.
    virtual Widget* makeEmpty() const;
    /// Copies this widget's own properties from `source` (of the same type); overrides call the base first.
    virtual void copyFrom(const Widget& source);
    /// Takes in the copy of a child while cloning; a scroll view puts it into its inner container.
    virtual void adoptClone(Widget* child, int z) { addChild(child, z); }
    /// Which children are cloned, in order: widgets that are not part of this widget's own make-up.
    virtual std::vector<Node*> cloneSources() const { return children(); }
    /// Called when the look state (enabled, bright, highlighted) changed.
    virtual void onLookChanged() {}
    virtual void onClick() {}
    /// A node of the widget's own make-up (background, title): not cloned, not searched.
    void addPart(Node* part, int z = -1);
    void removePart(Node* part);
    bool isPart(const Node* node) const;
    Widget* widgetParent() const;
    void setHighlighted(bool highlighted);

private:
    void registerTouch();
    void unregisterTouch();
    void fire(TouchPhase phase);
    void placePinned();

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool pressed_ = false;   // pressed until the touch ends, is cancelled or is taken over by an ancestor
    bool tracking_ = false;  // the dispatcher gave us the touch: its moves and end still pass to the ancestors
    bool swallow_ = true;
    std::vector<TouchCallback> touchCallbacks_;
    ClickCallback click_;
    Ref<TouchListener> listener_;
    Ref<Listener> resizeListener_;
    std::vector<Node*> parts_;
    std::int64_t userValue_ = 0;
    std::any userData_;
    Pinning pinning_;
    Ref<Object> timelines_;
};

}  // namespace engine
