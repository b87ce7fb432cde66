/*
 * Answers each query in two steps: refresh copies the director's visible origin and size into one
 * shared static rectangle, then the accessor combines its edges and midpoints into a point. The y
 * axis grows upwards, so top points use maxY and bottom points minY.
 */
#include "core/support/visible_rect.h"

#include "engine/scene/director.h"

engine::Rect VisibleRect::s_visibleRect;

// Has to run before s_visibleRect is read, which otherwise holds the values of the previous call.
void VisibleRect::refresh() {
    const engine::Director& director = engine::Director::instance();
    s_visibleRect = engine::Rect(director.visibleOrigin(), director.visibleSize());
}

engine::Rect VisibleRect::getVisibleRect() {
    refresh();
    return s_visibleRect;
}

engine::Vec2 VisibleRect::left() {
    refresh();
    return {s_visibleRect.minX(), s_visibleRect.midY()};
}

engine::Vec2 VisibleRect::right() {
    refresh();
    return {s_visibleRect.maxX(), s_visibleRect.midY()};
}

engine::Vec2 VisibleRect::top() {
    refresh();
    return {s_visibleRect.midX(), s_visibleRect.maxY()};
}

engine::Vec2 VisibleRect::bottom() {
    refresh();
    return {s_visibleRect.midX(), s_visibleRect.minY()};
}

engine::Vec2 VisibleRect::center() {
    refresh();
    return s_visibleRect.center();
}

engine::Vec2 VisibleRect::leftTop() {
    refresh();
    return {s_visibleRect.minX(), s_visibleRect.maxY()};
}

engine::Vec2 VisibleRect::rightTop() {
    refresh();
    return {s_visibleRect.maxX(), s_visibleRect.maxY()};
}

engine::Vec2 VisibleRect::leftBottom() {
    refresh();
    // The origin is the lower left corner, the same point as minX and minY.
    return s_visibleRect.origin;
}

engine::Vec2 VisibleRect::rightBottom() {
    refresh();
    return {s_visibleRect.maxX(), s_visibleRect.minY()};
}
