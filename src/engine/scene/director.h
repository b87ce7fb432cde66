/// The frame loop: one clock, the running scene and its switches, the design resolution, and the services the
/// whole engine shares (scheduler, actions, global event dispatcher, renderer, caches).
///
/// Scene switches take effect between frames: the outgoing scene exits and is released before the incoming one
/// is entered. A fade shows the outgoing scene's last picture, takes no input, and the incoming scene's
/// `onEntryFinished` comes at its end (at once without a fade).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class SpriteFrameCache;
class AnimationCache;

enum class ResolutionPolicy {
    FixedWidth,  // the design width spans the frame; the visible height follows the frame's aspect ratio
    ExactFit,    // the design size is stretched over the frame
};

/// Raised on the global dispatcher after the frame, and so the visible area, changed size; pinned widgets lay
/// themselves out again.
inline constexpr const char* kVisibleSizeChangedEvent = "event_visible_size_changed";

struct Transition {
    float seconds = 0;  // 0: no fade
    Color3B color = Color3B::black();
};

/// What the window or the offscreen driver provides.
class Surface {
public:
    virtual ~Surface() = default;
    /// The drawable size in pixels.
    virtual Size framePixels() const = 0;
    /// The GL framebuffer that a frame is drawn into, and read back from; 0 is the context's own.
    virtual std::uint32_t framebuffer() const { return 0; }
    virtual void present() = 0;
    /// Text entry for the focused edit box; `area` is where it sits, in frame pixels.
    virtual void startTextInput(const Rect& area) { (void)area; }
    virtual void stopTextInput() {}
    virtual std::string clipboardText() const { return {}; }
};

class Director {
public:
    static Director& instance();
    /// The director is made on first use and lives until the process ends, exit included.
    /// False before it is made; objects that may die first ask it before they call in.
    static bool exists();

    /// Binds the GL context's surface; done once by the program before the first frame.
    void attach(Surface* surface);
    Surface* surface() const { return surface_; }
    void setDesignResolution(Size design, ResolutionPolicy policy);
    /// Call when the frame's pixel size changes.
    void frameResized();
    /// The frame's size in pixels when there is no surface (tests, or before the window exists).
    void setFrameSize(Size pixels);
    Size frameSize() const;
    /// The visible part of the design space, in points. With FixedWidth it is the design width by the height
    /// that the frame's aspect ratio gives, from the origin (0, 0); with ExactFit it is the design size.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    /// As set by `setDesignResolution`.
    Size designSize() const;
    /// Frame pixels per point (horizontally, where ExactFit stretches the two axes differently).
    float frameScale() const;
    /// Frame pixels count from the top-left corner with y down; design points from the bottom-left with y up.
    Vec2 frameToDesign(Vec2 framePixel) const;
    Vec2 designToFrame(Vec2 point) const;
    /// Pictures are made at twice their size in points.
    static constexpr float kContentScale = 2.0f;

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene, Transition fade = {});
    Scene* runningScene() const;
    /// True while a fade runs.
    bool isInTransition() const;
    /// Whether a scene waits to replace the running one at the next frame.
    bool hasPendingScene() const;

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    /// The background stops the frame loop; `step` then draws and advances nothing.
    void stopAnimation() { stopped_ = true; }
    void startAnimation() { stopped_ = false; }
    bool isAnimationStopped() const { return stopped_; }

    /// One frame: timers, actions, a pending scene switch, drawing, presenting, draining the frame pool.
    void step(float dt);
    /// Off: frames advance everything but draw nothing, as without a surface; for long unattended runs.
    void setDrawing(bool on) { drawing_ = on; }
    /// Frames drawn so far.
    std::uint64_t frameCount() const { return frames_; }

    Scheduler& scheduler();
    ActionManager& actions();
    EventDispatcher& events();
    Renderer& renderer();
    TextureCache& textures();
    SpriteFrameCache& spriteFrames();
    AnimationCache& animations();

    /// Ends the running scene and drops every cache; the program calls it before it closes the GL context.
    void shutdown();

private:
    Director();
    ~Director();
    struct State;
    void applyPendingScene();
    void advanceFade(float dt);
    void finishFade();
    void holdInput(bool held);
    void drawFrame();
    void releaseUndrawnPictures();

    std::unique_ptr<State> state_;
    Surface* surface_ = nullptr;
    double interval_ = 1.0 / 60;
    bool stopped_ = false;
    bool drawing_ = true;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
