/// The visible part of the design space and its nine anchor points, read afresh from the director on every call
/// so that a resized frame is seen at once.
#pragma once

#include "engine/base/geometry.h"

class VisibleRect {
public:
    VisibleRect() = delete;

    static engine::Rect getVisibleRect();
    static engine::Vec2 left();
    static engine::Vec2 right();
    static engine::Vec2 top();
    static engine::Vec2 bottom();
    static engine::Vec2 center();
    static engine::Vec2 leftTop();
    static engine::Vec2 rightTop();
    static engine::Vec2 leftBottom();
    static engine::Vec2 rightBottom();

private:
    static void refresh();
    static engine::Rect s_visibleRect;
};
