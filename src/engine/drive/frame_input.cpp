/*
 * Plays a single finger and key strokes into the director's event dispatcher. Positions arrive in
 * frame pixels, y down from the top, and are turned into design points, y up from the visible
 * origin. pressed_ and last_ carry the touch between calls: press opens it, move and release do
 * nothing unless it is open, and release or cancel closes it.
 */
#include "engine/drive/frame_input.h"

#include "engine/scene/director.h"

namespace engine {

namespace {
// Pixels per point on each axis: the visible design area always spans the whole frame.
Vec2 pixelsPerPoint() {
    const Director& director = Director::instance();
    const Size frame = director.frameSize();
    const Size visible = director.visibleSize();
    // An empty visible area would make the scale divide by zero, so one pixel then counts as one
    // point.
    if (visible.empty()) return {1, 1};
    return {frame.width / visible.width, frame.height / visible.height};
}
}  // namespace

Vec2 FrameInput::frameToDesign(Vec2 framePixel) {
    const Director& director = Director::instance();
    const Vec2 scale = pixelsPerPoint();
    const Vec2 origin = director.visibleOrigin();
    const float frameHeight = director.frameSize().height;
    // With a 640 by 960 frame showing 320 by 480 points from (0, 0), the scale is 2 and pixel
    // (100, 60) becomes point (50, 450).
    return {origin.x + framePixel.x / scale.x, origin.y + (frameHeight - framePixel.y) / scale.y};
}

Vec2 FrameInput::designToFrame(Vec2 point) {
    const Director& director = Director::instance();
    const Vec2 scale = pixelsPerPoint();
    const Vec2 origin = director.visibleOrigin();
    const float frameHeight = director.frameSize().height;
    return {(point.x - origin.x) * scale.x, frameHeight - (point.y - origin.y) * scale.y};
}

Rect FrameInput::designToFrame(const Rect& worldRect) {
    // The y axis flips, so the top edge comes from maxY; using minY would make the height
    // negative.
    const Vec2 topLeft = designToFrame(Vec2{worldRect.minX(), worldRect.maxY()});
    const Vec2 bottomRight = designToFrame(Vec2{worldRect.maxX(), worldRect.minY()});
    return {topLeft, Size{bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}};
}

void FrameInput::press(Vec2 framePixel) {
    EventDispatcher& events = Director::instance().events();
    // A press while the finger is still down first ends the old touch where it last was, so
    // touches never overlap.
    if (pressed_) events.touchEnded(kFingerId, frameToDesign(last_));
    pressed_ = true;
    last_ = framePixel;
    events.touchBegan(kFingerId, frameToDesign(framePixel));
}

void FrameInput::move(Vec2 framePixel) {
    if (!pressed_ || framePixel == last_) return;
    last_ = framePixel;
    Director::instance().events().touchMoved(kFingerId, frameToDesign(framePixel));
}

void FrameInput::release(Vec2 framePixel) {
    if (!pressed_) return;
    // Must come before pressed_ is cleared, or move would ignore it. Listeners thus get a move to
    // the final place before the end.
    move(framePixel);
    pressed_ = false;
    Director::instance().events().touchEnded(kFingerId, frameToDesign(framePixel));
}

void FrameInput::cancel() {
    if (!pressed_) return;
    // Cleared before the dispatch, so a handler that calls back into cancel or release does not
    // close the touch twice.
    pressed_ = false;
    Director::instance().events().touchCancelled(kFingerId);
}

void FrameInput::key(KeyCode code) {
    EventDispatcher& events = Director::instance().events();
    events.dispatchKey(code, true);
    events.dispatchKey(code, false);
}

}  // namespace engine
