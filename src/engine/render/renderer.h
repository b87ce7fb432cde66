/// Batching front end of OpenGL ES 2. Nodes hand it quads already in world space; consecutive quads with the
/// same texture, program state and blending go out in one draw call. Anything else (stencil, render targets,
/// custom GL) runs as a command between batches. Main thread only, with the GL context current.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "engine/base/geometry.h"

namespace engine {

class Texture;
class ProgramState;

struct Vertex {
    float x, y;  // world space, points
    Color4B color;
    float u, v;
};

/// Corners in the order top-left, bottom-left, top-right, bottom-right.
struct Quad {
    Vertex tl, bl, tr, br;
};

struct BlendFunc {
    std::uint32_t src;
    std::uint32_t dst;
    static const BlendFunc kAlphaPremultiplied;  // ONE, ONE_MINUS_SRC_ALPHA
    static const BlendFunc kAlphaStraight;       // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    static const BlendFunc kDisabled;            // ONE, ZERO
    constexpr bool operator==(const BlendFunc&) const = default;
};

struct FrameStats {
    std::uint32_t drawCalls = 0;
    std::uint32_t quads = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Makes GL objects; needs a current context. Called by the director when a surface is attached.
    void initialise();
    /// Starts a frame on the surface's framebuffer (0: the context's own): viewport in pixels, projection over
    /// the visible design area.
    void beginFrame(Size framePixels, const Rect& visibleDesignArea, std::uint32_t framebuffer = 0);
    void endFrame();

    /// `state` null means a built-in program: colour times texture, colour with the texture's alpha for an
    /// Alpha8 texture (text), and plain colour for a null texture. Vertex colours are premultiplied.
    void drawQuads(const Texture* texture, const ProgramState* state, BlendFunc blend, std::span<const Quad> quads);
    void drawQuad(const Texture* texture, const ProgramState* state, BlendFunc blend, const Quad& quad) {
        drawQuads(texture, state, blend, {&quad, 1});
    }
    /// Flushes what is batched, then runs `command` with GL at its disposal.
    void runCommand(const std::function<void()>& command);
    void flush();
    /// Flushes when the waiting quads use `state`: its uniforms are about to change, and they are read when
    /// the batch goes out.
    void flushIfUsing(const ProgramState* state);

    /// Stencil clipping: everything drawn between `beginStencil` and `beginClipped` marks the clip area (its
    /// visible pixels where alpha exceeds `alphaThreshold`); what comes until `endClip` shows only inside it,
    /// or only outside when `inverted`. Clips nest.
    void beginStencil(float alphaThreshold);
    void beginClipped(bool inverted);
    void endClip();
    /// Scissor rectangles in world points, intersected with the enclosing one; for scroll views.
    void pushScissor(const Rect& worldRect);
    void popScissor();

    /// Redirects drawing into a framebuffer with its own projection (render textures); targets nest.
    void pushTarget(std::uint32_t framebuffer, Size pixels, const Rect& projectedArea);
    void popTarget();

    const FrameStats& lastFrameStats() const { return last_; }
    const FrameStats& currentStats() const { return current_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    FrameStats current_;
    FrameStats last_;
};

}  // namespace engine
