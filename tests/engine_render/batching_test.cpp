/*
 * Counts the draw calls needed for scenes of small sprites and checks pixels where a wrongly
 * merged batch would show the wrong colour. A test fills the scene, calls drawFrame() and then
 * reads lastFrameStats(), which describes the frame just drawn. The last test swaps the GL context
 * under the Director and back again, so there the order of attaching, reloading and drawing
 * matters.
 */
#include <atomic>

#include <fmt/format.h>

#include "engine/render/offscreen_surface.h"
#include "engine/render/program.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

using Batching = GlTest;

/// A sheet of four frames over one picture, as the art pipeline writes it.
void addFourFrameSheet(Texture* texture) {
    auto& frames = Director::instance().spriteFrames();
    // The rects start at x = 0, 2, 4 and 6 points, so the texture has to be at least 8 by 2
    // points.
    for (int i = 0; i < 4; ++i)
        frames.add(fmt::format("f{}.png", i), SpriteFrame::create(texture, {i * 2.0f, 0, 2, 2}, false, {}, {2, 2}));
}

TEST_F(Batching, ThreeHundredSpritesOfOneSheetTakeOneDrawCall) {
    addFourFrameSheet(solidTexture({8, 2}, kRed));
    // Frame, position, rotation and z order vary while the texture is shared, so the quads still
    // go out together. The last sprite, i = 299, stands in column 19 of row 14, at (114, 112),
    // still on the 128-point screen.
    for (int i = 0; i < 300; ++i) {
        Sprite* sprite = Sprite::createWithFrameName(fmt::format("f{}.png", i % 4));
        sprite->setPosition(static_cast<float>(i % 20) * 6, static_cast<float>(i / 20) * 8);
        sprite->setRotation(static_cast<float>(i));
        scene()->addChild(sprite, i % 3);
    }
    drawFrame();
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer().lastFrameStats().quads, 300u);
}

TEST_F(Batching, BatchesBreakOnTextureProgramStateAndBlendOnly) {
    Ref<Texture> a = solidTexture({2, 2}, kRed);
    Ref<Texture> b = solidTexture({2, 2}, kGreen);
    Ref<ProgramState> tint = ProgramState::create(Program::textured());
    struct Case {
        const char* what;
        std::function<void(Sprite*, int)> vary;
        std::uint32_t drawCalls;
    };
    // Ten sprites are drawn in order, so the count is one plus the number of neighbours that
    // differ: turns give 10, runs of five give 2, and a state on sprite 4 alone splits the row
    // into 0-3, 4 and 5-9, hence 3.
    const Case cases[] = {
        {"one texture", [](Sprite*, int) {}, 1},
        {"two textures in turn",
         [&b](Sprite* s, int i) {
             if (i % 2) s->setTexture(b);
         },
         10},
        {"two textures in runs",
         [&b](Sprite* s, int i) {
             if (i >= 5) s->setTexture(b);
         },
         2},
        {"a program state in the middle",
         [&tint](Sprite* s, int i) {
             if (i == 4) s->setProgramState(tint);
         },
         3},
        {"additive blending at the end",
         [](Sprite* s, int i) {
             if (i == 9) s->setBlendFunc(BlendFunc::kAlphaStraight);
         },
         2},
        {"colour, opacity and flips",
         [](Sprite* s, int i) {
             // Quads carry colour and texture coordinates in their vertices, so these changes need
             // no new batch.
             s->setColor({static_cast<std::uint8_t>(i * 20), 0, 0});
             s->setOpacity(static_cast<std::uint8_t>(100 + i));
             s->setFlippedX(i % 2 == 0);
         },
         1},
    };
    for (const Case& c : cases) {
        scene()->removeAllChildren();
        for (int i = 0; i < 10; ++i) {
            Sprite* sprite = Sprite::createWithTexture(a);
            sprite->setPosition(static_cast<float>(i) * 10, 10);
            c.vary(sprite, i);
            scene()->addChild(sprite);
        }
        drawFrame();
        EXPECT_EQ(renderer().lastFrameStats().drawCalls, c.drawCalls) << c.what;
    }
}

TEST_F(Batching, AChangedUniformBreaksTheBatchOfOneState) {
    // Quads wait in the batch until it is flushed, so a uniform changed between two sprites must flush first.
    struct Retinted : Node {
        Ref<ProgramState> state;
        Ref<Texture> texture;
        // The transform is ignored, so the quads land at fixed points: x from 0 to 20 and from 40
        // to 60, both 20 high. Corners run top-left, bottom-left, top-right, bottom-right.
        void draw(Renderer& r, const Affine&, std::uint32_t) override {
            const auto quad = [](float x, Color4B c) {
                return Quad{{x, 20, c, 0, 0}, {x, 0, c, 0, 1}, {x + 20, 20, c, 1, 0}, {x + 20, 0, c, 1, 1}};
            };
            state->setUniform("u_tint", 1.0f, 0.0f, 0.0f, 1.0f);
            r.drawQuad(texture, state, BlendFunc::kAlphaPremultiplied, quad(0, kBlack));
            state->setUniform("u_tint", 0.0f, 0.0f, 1.0f, 1.0f);
            r.drawQuad(texture, state, BlendFunc::kAlphaPremultiplied, quad(40, kBlack));
        }
    };
    // The fragment shader reads nothing but u_tint, so neither the black vertices nor the red
    // texture can show, and a pixel tells which uniform value its quad was drawn with.
    Program* program = Program::create(Program::defaultVertexSource(),
                                       "precision mediump float; uniform vec4 u_tint; void main() { gl_FragColor = "
                                       "u_tint; }");
    ASSERT_NE(program, nullptr);
    auto* node = make<Retinted>();
    node->state = ProgramState::create(program);
    node->texture = solidTexture({2, 2}, kRed);
    scene()->addChild(node);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({10, 10}), kRed));
    EXPECT_TRUE(near(pixelAt({50, 10}), kBlue));
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 2u);
}

TEST_F(Batching, ANewContextGetsRebuiltProgramsAndReloadedPictures) {
    writeSolidPng("a.png", 4, 4, kGreen);
    Sprite* sprite = Sprite::create("a.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setScale(10);
    sprite->setPosition(64, 64);
    scene()->addChild(sprite);
    drawFrame();
    {
        // The old context stays alive meanwhile, so stale names would still mean something if kept.
        OffscreenSurface other(256, 256);
        ASSERT_TRUE(other.isValid());
        Director::instance().attach(&other);
        Director::instance().textures().reloadAll();
        drawFrame();
        // This surface counts pixels, two to a point, so (128, 128) is the sprite's centre at (64,
        // 64).
        EXPECT_TRUE(near(Color4B(other.pixelAt(128, 128)), kGreen));
        EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1u);
    }
    // GL calls go to the current context, so the fixture's surface is made current before programs
    // and pictures are rebuilt for it.
    surface().makeCurrent();
    Director::instance().attach(&surface());
    Director::instance().textures().reloadAll();
    drawFrame();
    EXPECT_TRUE(near(pixelAt({64, 64}), kGreen));
}

}  // namespace
}  // namespace engine::testing
