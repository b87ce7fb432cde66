// Scene fades and colour layers, read back from real pixels.
#include "support/gl_test.h"

namespace engine::testing {
namespace {

// Draws colour layers and a scene fade on a real GL surface and compares single pixels after each
// frame, with a tolerance because blending rounds to 8 bits. Time moves by the step handed to
// drawFrame.
class FadeDrawTest : public GlTest {};

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

TEST_F(FadeDrawTest, ColourLayersFillTheirArea) {
    scene()->addChild(ColorLayer::create(Color4B(255, 0, 0, 128)));
    // Covers x 16 to 48 and y 48 to 80, so the probe at x 30 lies inside and the one at x 50 just
    // outside.
    auto* corner = ColorLayer::create(kBlue, {32, 32});
    corner->setPosition(16, 48);  // the probes stay on the middle row, whichever way rows are read
    scene()->addChild(corner);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({100, 100}), Color4B(128, 0, 0, 255))) << "half red over the black frame";
    EXPECT_TRUE(near(pixelAt({30, 64}), kBlue));
    EXPECT_TRUE(near(pixelAt({50, 64}), Color4B(128, 0, 0, 255)));
}

TEST_F(FadeDrawTest, AFadeShowsTheLastPictureThenTheNewScene) {
    scene()->addChild(ColorLayer::create(kRed));
    drawFrame();
    ASSERT_TRUE(near(pixelAt({64, 64}), kRed));

    Scene* next = Scene::create();
    next->addChild(ColorLayer::create(kBlue));
    Director::instance().replaceScene(next, {1.0f, Color3B::black()});
    struct Step {
        float dt;
        Color4B expected;
        const char* what;
    };
    // The steps add up to the fade's one second. Its first half darkens the old picture and its
    // second half reveals the new scene, so 0.25 s is half way through the darkening: 255 falls to
    // about 128.
    const Step steps[] = {
        {0, kRed, "the outgoing picture, captured after its scene left"},
        {0.25f, {128, 0, 0, 255}, "half way to black"},
        {0.25f, {0, 0, 0, 255}, "black at the middle"},
        {0.25f, {0, 0, 128, 255}, "the new scene half way out of black"},
        {0.25f, kBlue, "done"},
    };
    for (const Step& s : steps) {
        drawFrame(s.dt);
        EXPECT_TRUE(near(pixelAt({64, 64}), s.expected, 4)) << s.what;
    }
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_EQ(Director::instance().runningScene(), next);
}

}  // namespace
}  // namespace engine::testing
