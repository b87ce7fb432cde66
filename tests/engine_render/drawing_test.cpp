/*
 * Checks what a drawn frame looks like: stacking order, rotation, opacity, flips, quads without a
 * texture and custom shaders. A test places boxes in points with y upwards, calls drawFrame() and
 * samples pixels in places where a mistake would give another colour. Several tests then change
 * something and draw again, to show that the change reaches what an earlier frame had set up. The
 * shader tests work through a ProgramState, which carries the uniforms for a Program, and read
 * logLines when a build fails.
 */
#include "engine/render/program.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/application.h"
#include "engine/scene/events.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

using Drawing = GlTest;

TEST_F(Drawing, LaterAndHigherChildrenCoverEarlierOnesAndNegativeZGoesBelowTheParent) {
    Sprite* parent = box(scene(), {10, 10, 40, 40}, kRed);
    box(parent, {20, 0, 40, 40}, kGreen);      // added later: above the parent
    box(parent, {-10, 0, 20, 20}, kBlue, -1);  // below the parent
    // The two boxes overlap for x from 100 to 110, where z 5 wins over z 1 although the other was
    // added later. At x = 115 there is just the blue one.
    box(scene(), {90, 10, 20, 20}, kGreen, 5);
    box(scene(), {100, 10, 20, 20}, kBlue, 1);  // added after, but lower z
    drawFrame();

    EXPECT_TRUE(near(pixelAt({15, 30}), kRed));
    EXPECT_TRUE(near(pixelAt({35, 30}), kGreen));  // parent and child overlap: the child wins
    EXPECT_TRUE(near(pixelAt({5, 15}), kBlue));    // outside the parent, the low child shows
    EXPECT_TRUE(near(pixelAt({15, 15}), kRed));    // inside it, the parent covers it
    EXPECT_TRUE(near(pixelAt({105, 15}), kGreen));
    EXPECT_TRUE(near(pixelAt({115, 15}), kBlue));
    EXPECT_TRUE(near(pixelAt({60, 100}), kBlack));
}

TEST_F(Drawing, FramesWithDrawingOffAdvanceTimersButLeaveThePictureAsItWas) {
    // The Director is shared between tests, so drawing is switched on again by a destructor, which
    // also runs when an ASSERT leaves the test early.
    struct DrawingBackOn {
        ~DrawingBackOn() { Director::instance().setDrawing(true); }
    } restore;
    Sprite* moving = box(scene(), {10, 10, 20, 20}, kRed);
    int ticks = 0;
    scene()->schedule([&ticks](float) { ++ticks; }, 0, "count");
    drawFrame(0.1f);
    ASSERT_TRUE(near(pixelAt({15, 15}), kRed));

    moving->setPosition(80, 20);
    Director::instance().setDrawing(false);
    // Taken after the first drawn frame, so the difference counts just the two frames with drawing
    // off.
    const int before = ticks;
    drawFrame(0.1f);
    drawFrame(0.1f);
    EXPECT_EQ(ticks, before + 2);
    EXPECT_TRUE(near(pixelAt({15, 15}), kRed)) << "nothing was drawn";

    Director::instance().setDrawing(true);
    drawFrame(0.1f);
    // The first frame with drawing on clears the old picture and shows the position set while it
    // was off.
    EXPECT_TRUE(near(pixelAt({15, 15}), kBlack));
    EXPECT_TRUE(near(pixelAt({85, 25}), kRed));
}

TEST_F(Drawing, RotationIsClockwiseAroundTheAnchor) {
    // A bar whose right half is green: turned clockwise by 90 degrees, the green half points down.
    std::vector<std::uint8_t> rgba;
    // 80 by 8 pixels are 40 by 4 points. Upright around (64, 64), the bar spans y from 44 to 84
    // and x from 62 to 66, so the points 16 to either side, which an unturned bar would cover, are
    // black.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 80; ++x) {
            const Color4B c = x < 40 ? kRed : kGreen;
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    Sprite* bar = Sprite::createWithTexture(Texture::fromImage(*Image::fromPixels(80, 8, rgba)));
    bar->setPosition(64, 64);
    bar->setRotation(90);
    scene()->addChild(bar);
    drawFrame();

    EXPECT_TRUE(near(pixelAt({64, 80}), kRed));
    EXPECT_TRUE(near(pixelAt({64, 48}), kGreen));
    EXPECT_TRUE(near(pixelAt({80, 64}), kBlack));
    EXPECT_TRUE(near(pixelAt({48, 64}), kBlack));
}

TEST_F(Drawing, OpacityAndColourCascadeOnlyWhenAsked) {
    Node* cascading = Node::create();
    cascading->setCascadeOpacity(true);
    cascading->setOpacity(128);
    scene()->addChild(cascading);
    box(cascading, {0, 0, 20, 20}, kRed);
    Sprite* half = box(cascading, {30, 0, 20, 20}, kRed);
    // 128 of 255 applied twice gives 128 * 128 / 255, about 64, which is the red expected at (40,
    // 10).
    half->setOpacity(128);  // a quarter in all

    Node* plain = Node::create();
    // Cascading is not switched on for this node, so its child stays fully red.
    plain->setOpacity(128);
    scene()->addChild(plain);
    box(plain, {60, 0, 20, 20}, kRed);

    Sprite* tinted = box(scene(), {90, 0, 20, 20}, {255, 255, 255, 255});
    tinted->setColor({0, 255, 0});
    drawFrame();

    EXPECT_TRUE(near(pixelAt({10, 10}), {128, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt({40, 10}), {64, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt({70, 10}), kRed));
    EXPECT_TRUE(near(pixelAt({100, 10}), kGreen));

    // A change after the first frame reaches the quads that were already built.
    cascading->setOpacity(255);
    // With no opacity left, the black background shows through.
    tinted->setOpacity(0);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({10, 10}), kRed));
    EXPECT_TRUE(near(pixelAt({100, 10}), kBlack));
}

TEST_F(Drawing, MovingAnAncestorMovesTheSpritesWorldQuad) {
    Node* holder = Node::create();
    scene()->addChild(holder);
    box(holder, {0, 0, 10, 10}, kRed);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({5, 5}), kRed));

    // The box itself is not touched. Its new place, 50 to 60 on both axes, comes from the parent's
    // transform alone, so a world quad kept from the first frame would fail here.
    holder->setPosition(50, 50);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({5, 5}), kBlack));
    EXPECT_TRUE(near(pixelAt({55, 55}), kRed));
}

/// Draws one quad of its content size without a texture.
class PlainQuad : public Node {
public:
    Color4B color;
    // Each corner goes through the transform here, because drawQuad() takes vertices already in
    // world points. The order is top-left, bottom-left, top-right, bottom-right, and the texture
    // coordinates stay 0 as there is no texture to sample.
    void draw(Renderer& renderer, const Affine& t, std::uint32_t) override {
        const Size s = contentSize();
        const auto at = [&](float x, float y) {
            const Vec2 p = t.apply({x, y});
            return Vertex{p.x, p.y, color, 0, 0};
        };
        renderer.drawQuad(nullptr, nullptr, BlendFunc::kAlphaPremultiplied,
                          {at(0, s.height), at(0, 0), at(s.width, s.height), at(s.width, 0)});
    }
};

TEST_F(Drawing, ANullTextureDrawsPlainColour) {
    auto* quad = make<PlainQuad>();
    quad->color = kBlue;
    // The quad takes its extent from the content size: 20 points from (10, 10) reaches 30, so (40,
    // 20) stays black.
    quad->setContentSize({20, 20});
    quad->setPosition(10, 10);
    scene()->addChild(quad);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({20, 20}), kBlue));
    EXPECT_TRUE(near(pixelAt({40, 20}), kBlack));
}

TEST_F(Drawing, FlipsMirrorThePicture) {
    std::vector<std::uint8_t> rgba;  // 2x2 pixels: red on the left, green on the right
    for (const Color4B& c : {kRed, kGreen, kRed, kGreen})
        rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    Texture* texture = Texture::fromImage(*Image::fromPixels(2, 2, rgba));
    // Linear filtering would blend red into green across the enlarged picture; without it the
    // colours meet at a sharp edge.
    texture->setLinearFilter(false);
    Sprite* plain = Sprite::createWithTexture(texture);
    // Two pixels are one point, so the sprite becomes 20 points wide around x = 30: red from 20 to
    // 30, green from 30 to 40.
    plain->setScale(20);
    plain->setPosition(30, 64);
    Sprite* flipped = Sprite::createWithTexture(texture);
    flipped->setScale(20);
    flipped->setFlippedX(true);
    flipped->setPosition(90, 64);
    scene()->addChild(plain);
    scene()->addChild(flipped);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({25, 64}), kRed));
    EXPECT_TRUE(near(pixelAt({35, 64}), kGreen));
    EXPECT_TRUE(near(pixelAt({85, 64}), kGreen));
    EXPECT_TRUE(near(pixelAt({95, 64}), kRed));
}

// Passes on the position and writes no varyings, which suffices for kTintFragment, as that reads
// none.
constexpr std::string_view kShaderVertex = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
void main() { gl_Position = u_projection * vec4(a_position, 0.0, 1.0); }
)";

// Takes its colour from the uniform alone, so the box's red texture cannot be mistaken for the
// result.
constexpr std::string_view kTintFragment = R"(
precision mediump float;
uniform vec4 u_tint;
void main() { gl_FragColor = u_tint; }
)";

TEST_F(Drawing, ACustomShaderTakesNamedUniformsAndSurvivesTheForegroundRebuild) {
    Program* program = Program::create(kShaderVertex, kTintFragment);
    ASSERT_NE(program, nullptr);
    ProgramState* state = ProgramState::create(program);
    state->setUniform("u_tint", 0.0f, 0.0f, 1.0f, 1.0f);
    Sprite* sprite = box(scene(), {10, 10, 20, 20}, kRed);
    sprite->setProgramState(state);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({20, 20}), kBlue));

    // The Program object and its state stay the same across the event while the GL program behind
    // them is replaced. Uniform locations belong to one linked GL program, so the value set
    // afterwards has to reach the new one.
    const auto before = program->glName();
    Director::instance().events().dispatchCustom(kForegroundEvent);
    EXPECT_NE(program->glName(), 0u);
    EXPECT_NE(program->glName(), before);
    state->setUniform("u_tint", 0.0f, 1.0f, 0.0f, 1.0f);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({20, 20}), kGreen));
}

TEST_F(Drawing, AFragmentShaderFileUsesTheDefaultVertexShader) {
    // The shader reads v_texCoord, which the default vertex shader has to supply. Of the green box
    // just the alpha counts: 0.5 * 1 gives a red of about 128.
    writeAsset("Shaders/tint.fsh", R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_level;
void main() { gl_FragColor = vec4(u_level, 0.0, 0.0, 1.0) * texture2D(u_texture, v_texCoord).a; }
)");
    Program* program = Program::fromFragmentFile("Shaders/tint.fsh");
    ASSERT_NE(program, nullptr);
    ProgramState* state = ProgramState::create(program);
    state->setUniform("u_level", 0.5f);
    box(scene(), {10, 10, 20, 20}, kGreen)->setProgramState(state);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({20, 20}), {128, 0, 0, 255}));
}

TEST_F(Drawing, ShadersThatDoNotBuildGiveNullAndSayWhy) {
    writeAsset("Shaders/broken.fsh", "void main() { this is not a shader }");
    EXPECT_EQ(Program::fromFragmentFile("Shaders/broken.fsh"), nullptr);
    EXPECT_EQ(Program::fromFragmentFile("Shaders/missing.fsh"), nullptr);
    // Other lines may be logged as well, so the total is just a lower bound; the count per file
    // name has to be exactly one.
    ASSERT_GE(logLines.size(), 2u);
    const auto mentions = [this](std::string_view file) {
        return std::count_if(logLines.begin(), logLines.end(),
                             [file](const std::string& line) { return line.find(file) != std::string::npos; });
    };
    EXPECT_EQ(mentions("broken.fsh"), 1);
    EXPECT_EQ(mentions("missing.fsh"), 1);
}

}  // namespace
}  // namespace engine::testing
