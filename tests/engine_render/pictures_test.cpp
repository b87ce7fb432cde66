#include "engine/render/nine_slice.h"
#include "engine/render/program.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_frame.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

using Pictures = GlTest;

TEST_F(Pictures, ANineSliceKeepsItsCornersAndStretchesItsMiddle) {
    // 6x6 pixels, 3x3 points: red corners, green edges, a blue centre, a point each.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const int edges = (x / 2 != 1) + (y / 2 != 1);
            const Color4B c = edges == 2 ? kRed : edges == 1 ? kGreen : kBlue;
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    Texture* texture = Texture::fromImage(*Image::fromPixels(6, 6, rgba));
    texture->setLinearFilter(false);
    NineSlice* slice = NineSlice::createWithFrame(SpriteFrame::create(texture), {1, 1, 1, 1});
    ASSERT_NE(slice, nullptr);
    slice->setPreferredSize({60, 30});
    slice->setAnchorPoint({0, 0});
    slice->setPosition(10, 10);
    scene()->addChild(slice);
    drawFrame();

    EXPECT_TRUE(near(pixelAt({10.5f, 10.5f}), kRed));  // corners stay one point
    EXPECT_TRUE(near(pixelAt({69.5f, 39.5f}), kRed));
    EXPECT_TRUE(near(pixelAt({12, 10.5f}), kGreen));  // bottom edge
    EXPECT_TRUE(near(pixelAt({10.5f, 25}), kGreen));  // left edge
    EXPECT_TRUE(near(pixelAt({40, 25}), kBlue));
    EXPECT_TRUE(near(pixelAt({72, 25}), kBlack));

    // Smaller than its corners: they shrink together and nothing spills out.
    slice->setPreferredSize({1, 1});
    drawFrame();
    EXPECT_TRUE(near(pixelAt({10.25f, 10.25f}), kRed));
    EXPECT_TRUE(near(pixelAt({12, 12}), kBlack));
}

TEST_F(Pictures, ARenderTextureHoldsWhatWasDrawnAndShowsItUpright) {
    RenderTexture* target = RenderTexture::create(20, 20);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->texture()->pixelWidth(), 40);
    Node* content = Node::create();
    box(content, {0, 10, 20, 10}, kRed);  // top half
    box(content, {0, 0, 20, 10}, kBlue);  // bottom half

    target->beginWithClear(kClear);
    target->render(content);
    target->end();
    const auto pixels = target->readPixels();  // bottom row first
    ASSERT_EQ(pixels.size(), 40u * 40u * 4u);
    EXPECT_EQ(pixels[2], 255);                 // bottom-left blue
    EXPECT_EQ(pixels[(39u * 40u) * 4u], 255);  // top-left red
    EXPECT_EQ(pixels[(39u * 40u) * 4u + 2u], 0);

    target->setPosition(50, 50);
    scene()->addChild(target);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({60, 65}), kRed));
    EXPECT_TRUE(near(pixelAt({60, 55}), kBlue));
    EXPECT_TRUE(near(pixelAt({80, 55}), kBlack));
    // Drawing into a picture leaves the screen's projection as it was.
    box(scene(), {0, 0, 10, 10}, kGreen);
    target->beginWithClear(kGreen);
    target->end();
    drawFrame();
    EXPECT_TRUE(near(pixelAt({5, 5}), kGreen));
    EXPECT_TRUE(near(pixelAt({60, 65}), kGreen));
}

TEST_F(Pictures, ARenderTextureTakesATransformAndAShaderPassBetweenTwoTargets) {
    // A blur-like pass: draw into A at a quarter size, then A through a shader into B.
    RenderTexture* a = RenderTexture::create(32, 32, Texture::Format::RGB888);
    RenderTexture* b = RenderTexture::create(32, 32, Texture::Format::RGB888);
    ASSERT_TRUE(a && b);
    Node* content = Node::create();
    box(content, {0, 0, 128, 128}, kRed);
    a->beginWithClear(kBlack, Affine::scaling(0.125f, 0.125f));
    a->render(content);
    a->end();
    EXPECT_EQ(a->readPixels()[(63u * 64u + 10u) * 4u], 0);  // beyond a sixteenth of 128 nothing was drawn
    EXPECT_EQ(a->readPixels()[(10u * 64u + 10u) * 4u], 255);

    Program* swap = Program::create(Program::defaultVertexSource(), R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec2 u_weights;
void main() { vec4 c = texture2D(u_texture, v_texCoord); gl_FragColor = vec4(c.g, c.r * u_weights.x, 0.0, 1.0); }
)");
    ASSERT_NE(swap, nullptr);
    ProgramState* state = ProgramState::create(swap);
    state->setUniform("u_weights", 0.5f, 0.0f);
    Sprite* pass = Sprite::createWithTexture(a->texture());
    pass->setAnchorPoint({0, 0});
    pass->setProgramState(state);
    pass->setBlendFunc(BlendFunc::kDisabled);
    b->beginWithClear(kBlack);
    b->render(pass);
    b->end();
    const auto pixels = b->readPixels();
    // The sprite of a raw render-texture picture shows it upside down; the corner that was red comes out on top.
    const std::size_t top = (60u * 64u + 10u) * 4u;
    EXPECT_NEAR(pixels[top], 0, 2);
    EXPECT_NEAR(pixels[top + 1], 128, 2);
}

}  // namespace
}  // namespace engine::testing
