/*
 * Collects world-space quads into one pending batch and sends it to OpenGL ES 2 with as few draw
 * calls as their order allows. drawQuads appends while texture, program state, version and
 * blending match, and flush turns the batch into a single indexed draw. Whatever changes GL state
 * that the batch depends on (stencil, scissor, target, custom commands) flushes first, so that
 * queued quads are drawn under the state they were queued in. Clips, scissors and targets are
 * stacks whose GL state is set again from what remains after a pop. initialise must run with a
 * current context before quads are accepted, and beginFrame resets the stacks.
 */
#include "engine/render/renderer.h"

#include <array>
#include <cstddef>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/render/gl_context.h"
#include "engine/render/program.h"
#include "engine/render/texture.h"

namespace engine {

const BlendFunc BlendFunc::kAlphaPremultiplied = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::kAlphaStraight = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::kDisabled = {GL_ONE, GL_ZERO};

namespace {

/// Quads per draw call at most; the index buffer covers them once and for all.
constexpr std::size_t kMaxQuads = 4096;
// 4096 quads make 16384 vertices, so the highest index, 16383, fits the 16-bit indices used below.
constexpr std::size_t kVerticesPerQuad = 4;
constexpr std::size_t kIndicesPerQuad = 6;
/// Stencil clips nest one bit each.
constexpr int kMaxClipDepth = 8;

// Used while a clip shape is drawn. The stencil is marked wherever a fragment survives, even an
// invisible one, so transparent parts of a picture have to be discarded to stay out of the shape.
constexpr const char* kAlphaTestFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 color = v_color * texture2D(u_texture, v_texCoord);
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";

/// Column-major orthographic projection of `area` onto clip space.
std::array<float, 16> orthographic(const Rect& area) {
    // An empty area counts as 1 wide and 1 high, which keeps the divisions below finite.
    const float w = area.size.width > 0 ? area.size.width : 1;
    const float h = area.size.height > 0 ? area.size.height : 1;
    // Maps the area's edges to -1 and 1. For an area starting at x = 100 and 200 wide, x = 100
    // gives 1 - 1 - 1 = -1 and x = 300 gives 3 - 1 - 1 = 1.
    return {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, -1, 0, -1 - 2 * area.minX() / w, -1 - 2 * area.minY() / h, 0, 1};
}

// Pixels set the viewport, area sets the projection, and the ratio of the two converts scissors
// from points to pixels.
struct Target {
    std::uint32_t framebuffer = 0;
    Size pixels;
    Rect area;
};

// One level of clipping. The direction is only settled in beginClipped, after the shape has been
// drawn.
struct Clip {
    GLuint bit;
    bool inverted;
};

}  // namespace

struct Renderer::State {
    bool ready = false;
    std::uint32_t generation = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint whiteTexture = 0;
    Ref<Program> alphaTest;

    // The pending batch: everything in `vertices` shares these.
    std::vector<Vertex> vertices;
    // Plain pointers that keep nothing alive: the texture and program state must last until the
    // batch has gone out.
    const Texture* texture = nullptr;
    const ProgramState* programState = nullptr;
    // The state's version when the quads were queued, so that a changed state object is noticed
    // even though its pointer is the same.
    std::uint64_t programVersion = 0;
    BlendFunc blend = BlendFunc::kAlphaPremultiplied;

    std::array<float, 16> projection{};
    // The last one is being drawn into; the first is the surface itself.
    std::vector<Target> targets;
    std::vector<Rect> scissors;  // in pixels of the current target
    std::vector<Clip> clips;
    // True from beginStencil until beginClipped or endClip; flush reads it to choose the program.
    bool writingStencil = false;
    // At 1 or above, flush skips the alpha test and the whole quads mark the clip.
    float alphaThreshold = 1;
};

Renderer::Renderer() : state_(std::make_unique<State>()) {
    // Storage for one full batch, kept for the life of the renderer so that frames allocate nothing.
    state_->vertices.reserve(kMaxQuads * kVerticesPerQuad);
    state_->targets.reserve(kMaxClipDepth);
    state_->scissors.reserve(kMaxClipDepth);
    state_->clips.reserve(kMaxClipDepth);
}

Renderer::~Renderer() {
    // Names from an earlier context are not deleted, as they could belong to other objects in the
    // present one.
    if (!state_->ready || state_->generation != glContextGeneration()) return;
    glDeleteBuffers(1, &state_->vertexBuffer);
    glDeleteBuffers(1, &state_->indexBuffer);
    glDeleteTextures(1, &state_->whiteTexture);
}

void Renderer::initialise() {
    State& s = *state_;
    // A new context: whatever names the old one gave are meaningless now.
    startGlContextGeneration();
    // Taken after the new generation has started, so that it matches the objects made below.
    s.generation = glContextGeneration();
    s.vertices.clear();
    s.targets.clear();
    s.scissors.clear();
    s.clips.clear();
    Program::rebuildAll();
    glGenBuffers(1, &s.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    // Null data only sets storage aside; flush supplies the vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * kVerticesPerQuad * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    std::vector<GLushort> indices(kMaxQuads * kIndicesPerQuad);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        // The second quad (q = 1) starts at vertex 4 and gets the indices 4, 5, 6, 6, 5, 7.
        const auto first = static_cast<GLushort>(q * kVerticesPerQuad);
        // Corners come as top-left, bottom-left, top-right, bottom-right: two triangles of a strip.
        const std::array<GLushort, kIndicesPerQuad> quad = {first,
                                                            static_cast<GLushort>(first + 1),
                                                            static_cast<GLushort>(first + 2),
                                                            static_cast<GLushort>(first + 2),
                                                            static_cast<GLushort>(first + 1),
                                                            static_cast<GLushort>(first + 3)};
        std::copy(quad.begin(), quad.end(), indices.begin() + static_cast<std::ptrdiff_t>(q * kIndicesPerQuad));
    }
    glGenBuffers(1, &s.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    // Bound when a batch has no texture, so that a program which samples one reads 1 in each
    // channel and the vertex colour comes through unchanged.
    const std::uint8_t white[] = {255, 255, 255, 255};
    glGenTextures(1, &s.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; without them this texture would count as
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Created on the first call only. Later calls keep the same program, after Program::rebuildAll
    // has run.
    if (!s.alphaTest) s.alphaTest = Program::create(Program::defaultVertexSource(), kAlphaTestFragment);
    // A stand-by entry, so that the target stack has a bottom before the first beginFrame replaces
    // it.
    s.targets.push_back({});
    s.ready = true;
}

void Renderer::beginFrame(Size framePixels, const Rect& visibleDesignArea, std::uint32_t framebuffer) {
    State& s = *state_;
    // Leftovers are dropped, not drawn, so a push without its pop in one frame does not carry over
    // into the next.
    s.vertices.clear();
    s.scissors.clear();
    s.clips.clear();
    s.writingStencil = false;
    s.targets.clear();
    s.targets.push_back({framebuffer, framePixels, visibleDesignArea});
    s.projection = orthographic(visibleDesignArea);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(framePixels.width), static_cast<GLsizei>(framePixels.height));
    // glClear obeys the scissor, the colour mask and the stencil mask, so all three have to be
    // opened before the clear below. A clip from the last frame may have left the stencil mask at
    // 0.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::endFrame() {
    // Must come before the statistics are moved, or the last batch would be counted in the next
    // frame.
    flush();
    last_ = current_;
    current_ = {};
}

void Renderer::drawQuads(const Texture* texture, const ProgramState* state, BlendFunc blend,
                         std::span<const Quad> quads) {
    State& s = *state_;
    if (quads.empty() || !s.ready) return;
    const std::uint64_t version = state != nullptr ? state->version() : 0;
    // With nothing waiting there is nothing to protect, and the new batch simply takes over the
    // fields below.
    if (!s.vertices.empty() &&
        (texture != s.texture || state != s.programState || version != s.programVersion || !(blend == s.blend)))
        flush();
    s.texture = texture;
    s.programState = state;
    s.programVersion = version;
    s.blend = blend;
    for (const Quad& quad : quads) {
        // flush empties only the vertices and leaves texture, program and blending in place, so a
        // long span carries on in a new batch: 5000 quads on an empty batch go out as 4096 and
        // 904.
        if (s.vertices.size() + kVerticesPerQuad > kMaxQuads * kVerticesPerQuad) flush();
        // This order has to match the index pattern built in initialise.
        s.vertices.push_back(quad.tl);
        s.vertices.push_back(quad.bl);
        s.vertices.push_back(quad.tr);
        s.vertices.push_back(quad.br);
    }
}

void Renderer::flush() {
    State& s = *state_;
    // Makes flush free to call before any state change; an empty batch costs no draw call.
    if (s.vertices.empty()) return;
    if (s.texture != nullptr && !s.texture->prepare()) {
        // A picture still on its way from the background: nothing of it this frame.
        s.vertices.clear();
        return;
    }
    const Program* program = nullptr;
    // The clip shape's alpha test goes before a custom program, whose own effect is therefore not
    // used while the shape is marked.
    if (s.writingStencil && s.alphaThreshold < 1 && s.alphaTest) {
        program = s.alphaTest.get();
    } else if (s.programState != nullptr) {
        program = s.programState->program();
    } else if (s.texture == nullptr) {
        program = Program::colored();
    } else if (s.texture->format() == Texture::Format::Alpha8) {
        program = Program::alphaMask();
    } else {
        program = Program::textured();
    }
    // Without a usable program the quads are dropped, so that they do not slip into a later batch.
    if (program == nullptr || program->glName() == 0) {
        s.vertices.clear();
        return;
    }
    glUseProgram(program->glName());
    glUniformMatrix4fv(program->projectionLocation(), 1, GL_FALSE, s.projection.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture != nullptr ? s.texture->glName() : s.whiteTexture);
    glUniform1i(program->textureLocation(), 0);
    // Uniforms go to the program in use, so this has to follow glUseProgram. A program state is
    // applied only when its own program was chosen.
    if (program == s.alphaTest.get()) {
        glUniform1f(program->uniformLocation("u_alphaThreshold"), s.alphaThreshold);
    } else if (s.programState != nullptr) {
        s.programState->apply();
    }
    glEnable(GL_BLEND);
    glBlendFunc(s.blend.src, s.blend.dst);

    glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    const auto bytes = static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex));
    // New storage of just the batch's size: the driver need not wait for the previous draw, nor copy more.
    glBufferData(GL_ARRAY_BUFFER, bytes, s.vertices.data(), GL_STREAM_DRAW);
    // The attribute pointers below are byte offsets into the vertex buffer bound above, so that
    // binding has to come first.
    glEnableVertexAttribArray(Program::kPositionAttribute);
    glEnableVertexAttribArray(Program::kColorAttribute);
    glEnableVertexAttribArray(Program::kTexCoordAttribute);
    glVertexAttribPointer(Program::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(Program::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(Program::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    const auto quadCount = s.vertices.size() / kVerticesPerQuad;
    // The null pointer means the start of the bound index buffer. Ten quads hold 40 vertices and
    // draw 60 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * kIndicesPerQuad), GL_UNSIGNED_SHORT, nullptr);
    ++current_.drawCalls;
    current_.quads += static_cast<std::uint32_t>(quadCount);
    s.vertices.clear();
}

// Call it before the change. The version check in drawQuads comes too late for this, as flush
// would then apply the new uniforms to the old quads.
void Renderer::flushIfUsing(const ProgramState* state) {
    if (!state_->vertices.empty() && state_->programState == state) flush();
}

void Renderer::runCommand(const std::function<void()>& command) {
    // The flush happens even for an empty command. flush sets program, texture, blending and
    // buffers itself each time, but not viewport, scissor, stencil or colour mask, so a command
    // has to leave those as it found them.
    flush();
    if (command) command();
}

// Stencil clipping -----------------------------------------------------------------------------------------------

namespace {

/// Every enclosing clip must pass: a set bit inside a plain clip, a clear one inside an inverted clip.
void applyClipTest(const std::vector<Clip>& clips) {
    if (clips.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // With a plain clip on bit 1 and an inverted one on bit 2, mask is 3 and ref is 1: a pixel
    // holding 1 passes, one holding 3 lies in the inverted shape and fails.
    GLuint mask = 0;
    GLuint ref = 0;
    for (const Clip& clip : clips) {
        mask |= clip.bit;
        if (!clip.inverted) ref |= clip.bit;
    }
    glEnable(GL_STENCIL_TEST);
    // What is drawn inside a clip must not alter the marks. This also blocks stencil clears until
    // the mask is opened again.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

}  // namespace

void Renderer::beginStencil(float alphaThreshold) {
    State& s = *state_;
    flush();
    const auto depth = s.clips.size();
    // Depths 0, 1 and 2 use the bits 1, 2 and 4. Past the eighth level the bit is 0, so that clip
    // marks nothing and adds nothing to the test.
    const GLuint bit = depth < kMaxClipDepth ? 1u << depth : 0u;
    s.clips.push_back({bit, false});
    s.writingStencil = true;
    s.alphaThreshold = alphaThreshold;
    glEnable(GL_STENCIL_TEST);
    // Clear this level's bit (inside the scissor, as everything drawn is), then mark where the stencil draws.
    glStencilMask(bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // Outer clips are not tested while the shape is marked; their bits stay untouched by the mask,
    // and applyClipTest later demands all levels together.
    glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // The shape only marks the stencil and must not show up in the picture.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void Renderer::beginClipped(bool inverted) {
    State& s = *state_;
    // Sends the last quads of the shape while the stencil is still being written; clearing the
    // flag first would draw them without the alpha test.
    flush();
    if (s.clips.empty()) return;
    s.clips.back().inverted = inverted;
    s.writingStencil = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyClipTest(s.clips);
}

void Renderer::endClip() {
    State& s = *state_;
    // The clipped content has to go out before its clip is lifted. The level's bit stays in the
    // stencil, and beginStencil clears it before using it again.
    flush();
    if (s.clips.empty()) return;
    s.clips.pop_back();
    s.writingStencil = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyClipTest(s.clips);
}

// Scissors -------------------------------------------------------------------------------------------------------

namespace {

void applyScissor(const std::vector<Rect>& scissors) {
    if (scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The last rectangle is enough, since pushScissor has already cut it to those around it.
    const Rect& r = scissors.back();
    glEnable(GL_SCISSOR_TEST);
    // The origin is rounded down and the size up: x = 10.5 with width 20.2 becomes 10 and 21.
    glScissor(static_cast<GLint>(std::floor(r.minX())), static_cast<GLint>(std::floor(r.minY())),
              static_cast<GLsizei>(std::ceil(r.size.width)), static_cast<GLsizei>(std::ceil(r.size.height)));
}

}  // namespace

void Renderer::pushScissor(const Rect& worldRect) {
    State& s = *state_;
    flush();
    const Target& target = s.targets.empty() ? Target{} : s.targets.back();
    // A target showing 400 points on 800 pixels has a factor of 2, so a rectangle at x = 50 from
    // the area's edge and 100 wide becomes 100 and 200 pixels.
    const float sx = target.area.size.width > 0 ? target.pixels.width / target.area.size.width : 1;
    const float sy = target.area.size.height > 0 ? target.pixels.height / target.area.size.height : 1;
    Rect pixels((worldRect.minX() - target.area.minX()) * sx, (worldRect.minY() - target.area.minY()) * sy,
                worldRect.size.width * sx, worldRect.size.height * sy);
    if (!s.scissors.empty()) {
        pixels = pixels.intersection(s.scissors.back());
        // glScissor refuses negative sizes and would leave the previous rectangle in force; a size
        // of zero hides everything, as rectangles that do not meet should.
        if (pixels.size.width < 0 || pixels.size.height < 0) pixels.size = {0, 0};
    }
    s.scissors.push_back(pixels);
    applyScissor(s.scissors);
}

void Renderer::popScissor() {
    State& s = *state_;
    // Quads queued inside the rectangle must be drawn before it is widened or removed.
    flush();
    if (!s.scissors.empty()) s.scissors.pop_back();
    applyScissor(s.scissors);
}

// Render targets -------------------------------------------------------------------------------------------------

namespace {

void bindTarget(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(target.pixels.width), static_cast<GLsizei>(target.pixels.height));
}

}  // namespace

void Renderer::pushTarget(std::uint32_t framebuffer, Size pixels, const Rect& projectedArea) {
    State& s = *state_;
    // Waiting quads belong to the old framebuffer and the old projection, so they go out before
    // either changes.
    flush();
    s.targets.push_back({framebuffer, pixels, projectedArea});
    s.projection = orthographic(projectedArea);
    bindTarget(s.targets.back());
    // Clips and scissors of the screen mean nothing in another picture.
    glDisable(GL_SCISSOR_TEST);
    // Only the tests are switched off; the stacks keep their entries, from which popTarget sets
    // them up again.
    glDisable(GL_STENCIL_TEST);
}

void Renderer::popTarget() {
    State& s = *state_;
    flush();
    // The bottom entry is never popped, so an extra call simply binds the surface again.
    if (s.targets.size() > 1) s.targets.pop_back();
    const Target& target = s.targets.empty() ? Target{} : s.targets.back();
    s.projection = orthographic(target.area);
    bindTarget(target);
    // Back on the surface, the scissor and clips that were in force before the first pushTarget
    // are switched on again.
    if (s.targets.size() == 1) {
        applyScissor(s.scissors);
        applyClipTest(s.clips);
    }
}

}  // namespace engine
