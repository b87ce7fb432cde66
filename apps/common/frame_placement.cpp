#include "frame_placement.h"

#include <algorithm>
#include <cmath>

namespace app {

engine::Size fitFrame(engine::Size drawable, engine::Size phone, bool turned) {
    if (phone.empty()) return {1, 1};
    const engine::Size room = turned ? engine::Size{drawable.height, drawable.width} : drawable;
    const float scale = std::min(room.width / phone.width, room.height / phone.height);
    return {std::max(1.0f, std::round(phone.width * scale)), std::max(1.0f, std::round(phone.height * scale))};
}

FramePlacement::FramePlacement(engine::Size drawable, engine::Size frame, bool turned)
    : frame_(frame), turned_(turned) {
    const engine::Size shown = turned ? engine::Size{frame.height, frame.width} : frame;
    if (shown.empty()) return;
    scale_ = std::min(drawable.width / shown.width, drawable.height / shown.height);
    const engine::Size size = shown * scale_;
    picture_ = {std::floor((drawable.width - size.width) / 2), std::floor((drawable.height - size.height) / 2),
                size.width, size.height};
}

bool FramePlacement::toFrame(engine::Vec2 drawablePoint, engine::Vec2& framePixel) const {
    if (picture_.size.empty()) return false;
    // Where in the shown picture, from 0 to 1 across and down.
    const float across = (drawablePoint.x - picture_.minX()) / picture_.size.width;
    const float down = (drawablePoint.y - picture_.minY()) / picture_.size.height;
    if (across < 0 || across > 1 || down < 0 || down > 1) return false;
    framePixel = turned_ ? engine::Vec2{(1 - down) * frame_.width, across * frame_.height}
                         : engine::Vec2{across * frame_.width, down * frame_.height};
    return true;
}

engine::Vec2 FramePlacement::deltaToFrame(engine::Vec2 drawableDelta) const {
    if (scale_ <= 0) return {};
    const engine::Vec2 d = drawableDelta / scale_;
    return turned_ ? engine::Vec2{-d.y, d.x} : d;
}

}  // namespace app
