/// The one way input enters the engine from a program: pointer positions in frame pixels (origin at the top-left
/// corner of the portrait frame, y down) become touches in design points on the global dispatcher, and keys
/// become key events. The desktop window and the test driver both go through here, so a driven test presses
/// exactly where a finger would.
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/events.h"
#include "engine/scene/node.h"

namespace engine {

class FrameInput {
public:
    /// Frame pixels (y down) to design points (y up), and back, for the current design resolution.
    static Vec2 frameToDesign(Vec2 framePixel);
    static Vec2 designToFrame(Vec2 point);
    /// A rectangle in design points as frame pixels: x and y name the top-left corner.
    static Rect designToFrame(const Rect& worldRect);

    /// One finger; a press while another is down ends the earlier one first.
    void press(Vec2 framePixel);
    void move(Vec2 framePixel);
    void release(Vec2 framePixel);
    /// Lifts the finger without a tap, as when the window loses the pointer.
    void cancel();
    bool isPressed() const { return pressed_; }

    static void key(KeyCode code);

private:
    static constexpr int kFingerId = 0;
    bool pressed_ = false;
    Vec2 last_;
};

}  // namespace engine
