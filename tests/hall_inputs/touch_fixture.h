/// The drawing fixture with touches through the director's dispatcher, in design points, and a clock to run.
#pragma once

#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "support/gl_test.h"

namespace hall_testing {

class TouchTest : public engine::testing::GlTest {
protected:
    /// 2 pixels a point over 320 x 480 points.
    TouchTest() : GlTest({640, 960}, {320, 480}) {}

    static engine::EventDispatcher& events() { return engine::Director::instance().events(); }
    static void step(float dt = 1.0f / 60) { engine::Director::instance().step(dt); }
    static void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            step();
    }
    static void press(engine::Vec2 at) { events().touchBegan(0, at); }
    static void move(engine::Vec2 at) { events().touchMoved(0, at); }
    static void release(engine::Vec2 at) { events().touchEnded(0, at); }
    /// Presses, moves by `by` in `frames` steps with a frame of the clock before each, and releases.
    static void drag(engine::Vec2 from, engine::Vec2 by, int frames) {
        press(from);
        for (int i = 1; i <= frames; ++i) {
            step();
            move(from + by * (static_cast<float>(i) / static_cast<float>(frames)));
        }
        release(from + by);
    }
};

}  // namespace hall_testing
