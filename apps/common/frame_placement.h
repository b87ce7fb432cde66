/// Where the phone's portrait frame lies in a window: the frame is drawn at the size it is shown at, the largest
/// of the phone's aspect ratio that the window's drawable holds upright or turned a quarter turn for a turned
/// scene (the frame's right edge on top), then shown centred and letterboxed on whole pixels. Pointer positions
/// map back to frame pixels.
#pragma once

#include "engine/base/geometry.h"

namespace app {

/// The largest portrait frame of the phone's aspect ratio that fits the drawable, upright or turned, in whole
/// pixels (at least 1). Turned, the frame's height spans the drawable's width.
engine::Size fitFrame(engine::Size drawable, engine::Size phone, bool turned = false);

class FramePlacement {
public:
    FramePlacement(engine::Size drawable, engine::Size frame, bool turned);

    /// The shown picture in drawable pixels, x and y naming its top-left corner (y down); the corner lies on a
    /// whole pixel, so that a frame drawn at the shown size maps pixel for pixel.
    const engine::Rect& picture() const { return picture_; }
    /// Drawable pixels per frame pixel.
    float scale() const { return scale_; }
    /// A point of the drawable (y down) as frame pixels (y down); false outside the picture.
    bool toFrame(engine::Vec2 drawablePoint, engine::Vec2& framePixel) const;
    /// A movement on screen as a movement in the frame, turned with the picture.
    engine::Vec2 deltaToFrame(engine::Vec2 drawableDelta) const;

private:
    engine::Size frame_;
    bool turned_;
    float scale_ = 0;
    engine::Rect picture_;
};

}  // namespace app
