/// Where the phone's portrait frame lies in a window: the frame is drawn upright at the largest size of the
/// phone's aspect ratio that the window's drawable holds, then shown centred and letterboxed, upright or turned a
/// quarter turn for a turned scene (the frame's right edge on top). Pointer positions map back to frame pixels.
#pragma once

#include "engine/base/geometry.h"

namespace app {

/// The largest frame of the phone's aspect ratio that fits the drawable as it is, in whole pixels (at least 1).
engine::Size fitFrame(engine::Size drawable, engine::Size phone);

class FramePlacement {
public:
    FramePlacement(engine::Size drawable, engine::Size frame, bool turned);

    /// The shown picture in drawable pixels, x and y naming its top-left corner (y down).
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
