/// A scroll view that tells its owner two things: each time its content moves (by a drag, a fling, a bounce
/// or a timed scroll), and each time a finger leaves it. The lobby's carousel scales its panels on the first
/// and snaps to the nearest panel on the second.
///
/// The view takes every touch that is offered to it, inside its bounds or not, and raises no widget touch
/// events (press, move, release, click) of its own; owners that want only touches inside the view filter them
/// before handing them on. The end of a touch begun on one of its children (a panel's button) is told as a
/// release too, so that a drag begun on a panel snaps like any other.
#pragma once

#include <functional>

#include "engine/ui/scroll_view.h"

namespace engine {
class Object;
class Widget;
}  // namespace engine

class ScrollViewEx : public engine::ScrollView {
public:
    /// The numbers are the ones owners compare against.
    enum class EventType {
        Scrolling = 4,  // the content moved
        Released = 9,   // a touch on the view ended or was cancelled
    };
    using EventCallback = std::function<void(engine::Object*, EventType)>;

    static ScrollViewEx* create();
    /// The same, in the form the layout loader calls.
    static engine::Widget* createInstance();

    /// Replaces the listener; an empty one silences the view.
    void addEventListener(EventCallback callback) { listener_ = std::move(callback); }
    /// Whether the content is moving by itself (a fling, a bounce or a timed scroll).
    bool GetAutoScroll() const { return isAutoScrolling(); }

    void scrollingEvent();
    void scrollEndEvent();

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void handleRelease(engine::Vec2 world) override;

protected:
    void moveContent(engine::Vec2 offset) override;
    engine::Widget* makeEmpty() const override;

private:
    void raise(EventType type);

    EventCallback listener_;
};
