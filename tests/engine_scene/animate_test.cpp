// Frame animation on a real sprite.
#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "support/gl_test.h"

namespace engine::testing {
namespace {

class AnimateTest : public GlTest {};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndLoops) {
    Texture* sheet = Texture::blank(64, 16, Texture::Format::RGBA8888);
    std::vector<Ref<SpriteFrame>> frames;
    frames.reserve(4);
    for (int i = 0; i < 4; ++i) {
        // The frames are 8 by 8 cells side by side, at x = 0, 8, 16 and 24.
        frames.emplace_back(SpriteFrame::create(sheet, Rect(8.0f * i, 0, 8, 8), false, {}, {8, 8}));
    }
    Ref<Animation> animation = Animation::create(frames, 0.1f, 2);
    animation->restoreOriginalFrame = true;
    // The sprite starts on a frame covering the whole sheet, which is none of the four, so shown
    // gives -1 before and after the animation.
    Sprite* sprite = Sprite::createWithFrame(SpriteFrame::create(sheet));
    SpriteFrame* original = sprite->spriteFrame();
    scene()->addChild(sprite);
    drawFrame();

    auto shown = [&] {
        for (int i = 0; i < 4; ++i) {
            if (sprite->spriteFrame() == frames[static_cast<std::size_t>(i)].get()) return i;
        }
        return -1;
    };
    sprite->runAction(Animate::create(animation));
    std::vector<int> seen;
    // Two loops of four 0.1 s frames take 0.8 s, so 60 draws leave time to see the original
    // restored.
    for (int frame = 0; frame < 60; ++frame) {
        drawFrame(1.0f / 60);
        // Only changes are recorded, so the draws that repeat a picture collapse into one entry.
        if (seen.empty() || seen.back() != shown()) seen.push_back(shown());
    }
    // Two loops of four frames, then the picture it had before.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, -1}));
    // The -1 above only rules out the four frames; this pins the exact one.
    EXPECT_EQ(sprite->spriteFrame(), original);

    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(Animate::create(Animation::create({}, 0.1f)), nullptr);
}

}  // namespace
}  // namespace engine::testing
