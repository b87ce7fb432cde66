#include "engine/scene/director.h"

#include <algorithm>
#include <cstddef>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/io/http.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/events.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/label.h"

namespace engine {

namespace {

constexpr Size kDefaultFrame{720, 1280};
constexpr double kFadeSlack = 1e-6;
// Frames that a new scene draws before the pictures it has not drawn give their uploads back: by then it has shown
// what it opens with, and the screen it replaced is gone.
constexpr int kFramesBeforeRelease = 60;
// How often pictures read in the background are looked at for being idle.
constexpr int kFramesBetweenIdleChecks = 60;

bool& directorAlive() {
    static bool alive = false;
    return alive;
}

}  // namespace

struct Director::State {
    Scheduler scheduler;
    ActionManager actions;
    Ref<EventDispatcher> events{make<EventDispatcher>()};
    Renderer renderer;
    TextureCache textures;
    SpriteFrameCache spriteFrames;
    AnimationCache animations;

    Size design = kDefaultFrame;
    ResolutionPolicy policy = ResolutionPolicy::ExactFit;
    Size frame = kDefaultFrame;

    Ref<Scene> running;
    Ref<Scene> next;
    bool hasNext = false;
    Transition nextFade;

    // A fade: the outgoing picture fades to the colour in the first half, the incoming scene from it in the second.
    bool fading = false;
    Transition fade;
    double fadeElapsed = 0;
    Ref<RenderTexture> lastPicture;
    Ref<ColorLayer> veil;

    bool inputHeld = false;
    int framesUntilRelease = 0;  // 0 once the running scene's undrawn pictures were let go
    int framesSinceIdleCheck = 0;
};

Director& Director::instance() {
    // Made in static storage and never destroyed: caches and nodes that other singletons hold may call in while
    // the program exits, and GL objects must not be deleted after the context is gone. Programs end the scene
    // and drop the caches with `shutdown` while the context still exists.
    alignas(Director) static std::byte storage[sizeof(Director)];
    static Director* const director = ::new (storage) Director;
    return *director;
}

bool Director::exists() {
    return directorAlive();
}

Director::Director() : state_(std::make_unique<State>()) {
    directorAlive() = true;
}

Director::~Director() {
    shutdown();
    directorAlive() = false;
}

void Director::attach(Surface* surface) {
    surface_ = surface;
    if (surface_) state_->renderer.initialise();
    frameResized();
}

void Director::setDesignResolution(Size design, ResolutionPolicy policy) {
    if (design.empty()) {
        logWarning("setDesignResolution: an empty design size {}x{}", design.width, design.height);
        return;
    }
    state_->design = design;
    state_->policy = policy;
    frameResized();
}

void Director::frameResized() {
    if (surface_) state_->frame = surface_->framePixels();
    // Scenes span the visible area, which follows the frame.
    if (state_->running) state_->running->setContentSize(visibleSize());
    events().dispatchCustom(kVisibleSizeChangedEvent);
}

void Director::setFrameSize(Size pixels) {
    if (pixels.empty()) return;
    state_->frame = pixels;
    frameResized();
}

Size Director::frameSize() const {
    return state_->frame;
}

Size Director::visibleSize() const {
    const State& s = *state_;
    if (s.policy == ResolutionPolicy::FixedWidth && !s.frame.empty()) {
        return {s.design.width, s.frame.height * s.design.width / s.frame.width};
    }
    return s.design;
}

Vec2 Director::visibleOrigin() const {
    return {};
}

Size Director::designSize() const {
    return state_->design;
}

float Director::frameScale() const {
    return state_->frame.width / visibleSize().width;
}

Vec2 Director::frameToDesign(Vec2 framePixel) const {
    Size frame = state_->frame;
    Size visible = visibleSize();
    Vec2 origin = visibleOrigin();
    return {framePixel.x * visible.width / frame.width + origin.x,
            (frame.height - framePixel.y) * visible.height / frame.height + origin.y};
}

Vec2 Director::designToFrame(Vec2 point) const {
    Size frame = state_->frame;
    Size visible = visibleSize();
    Vec2 origin = visibleOrigin();
    return {(point.x - origin.x) * frame.width / visible.width,
            frame.height - (point.y - origin.y) * frame.height / visible.height};
}

// Scenes -----------------------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (state_->running || state_->hasNext) {
        logWarning("runWithScene: a scene already runs; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene, Transition fade) {
    if (scene == nullptr) {
        logWarning("replaceScene: a null scene");
        return;
    }
    state_->next = scene;
    state_->hasNext = true;
    state_->nextFade = fade;
}

Scene* Director::runningScene() const {
    return state_->running.get();
}

bool Director::isInTransition() const {
    return state_->fading;
}

bool Director::hasPendingScene() const {
    return state_->hasNext;
}

void Director::applyPendingScene() {
    State& s = *state_;
    if (!s.hasNext) return;
    Ref<Scene> incoming = s.next;
    Transition fade = s.nextFade;
    s.next.reset();
    s.hasNext = false;
    if (s.fading) finishFade();

    Ref<Scene> outgoing = s.running;
    if (fade.seconds > 0 && outgoing && surface_) {
        Size visible = visibleSize();
        Vec2 origin = visibleOrigin();
        s.lastPicture = RenderTexture::create(visible.width, visible.height);
        if (s.lastPicture) {
            s.lastPicture->beginWithClear(Color4B(fade.color, 255), Affine::translation(-origin.x, -origin.y));
            s.lastPicture->render(outgoing.get());
            s.lastPicture->end();
            s.lastPicture->setPosition(origin);
        }
    }
    if (outgoing) {
        outgoing->onExitStarted();
        outgoing->onExit();
        outgoing->cleanup();
        s.running.reset();
        outgoing.reset();
    }

    s.running = incoming;
    Texture::beginUsePeriod();
    s.framesUntilRelease = kFramesBeforeRelease;
    incoming->setContentSize(visibleSize());
    if (fade.seconds > 0) {
        s.fading = true;
        s.fade = fade;
        s.fadeElapsed = 0;
        holdInput(true);
    }
    incoming->onEnter();
    if (!s.fading && s.running == incoming) incoming->onEntryFinished();
}

void Director::advanceFade(float dt) {
    State& s = *state_;
    if (!s.fading) return;
    s.fadeElapsed += dt;
    if (s.fadeElapsed + kFadeSlack >= s.fade.seconds) finishFade();
}

void Director::finishFade() {
    State& s = *state_;
    s.fading = false;
    s.lastPicture.reset();
    holdInput(false);
    if (s.running) s.running->onEntryFinished();
}

void Director::holdInput(bool held) {
    State& s = *state_;
    if (held == s.inputHeld) return;
    s.inputHeld = held;
    s.events->setEnabled(!held);
}

// The frame --------------------------------------------------------------------------------------------------

void Director::step(float dt) {
    if (stopped_) {
        holdInput(true);
        return;
    }
    State& s = *state_;
    holdInput(s.fading);
    s.scheduler.update(dt);
    s.actions.update(dt);
    s.textures.pump();
    Http::instance().pump();
    advanceFade(dt);
    applyPendingScene();
    drawFrame();
    releaseUndrawnPictures();
    FramePool::drain();
    ++frames_;
}

void Director::releaseUndrawnPictures() {
    State& s = *state_;
    if (surface_ == nullptr || !drawing_) return;
    Texture::countFrame();
    int released = 0;
    // Counted in frames that show the scene itself: a fade's picture of the last one draws none of its pictures.
    if (s.framesUntilRelease > 0 && !s.fading && --s.framesUntilRelease == 0) released += Texture::releaseUndrawn();
    if (++s.framesSinceIdleCheck == kFramesBetweenIdleChecks) {
        s.framesSinceIdleCheck = 0;
        released += Texture::releaseIdle();
    }
#if defined(__GLIBC__)
    // The driver frees a texture's storage into the heap; give the pages back to the system.
    if (released > 0) malloc_trim(0);
#endif
}

void Director::drawFrame() {
    State& s = *state_;
    Node::resetDrawOrder();
    double half = s.fade.seconds / 2;
    bool showLastPicture = s.fading && s.fadeElapsed < half;
    if (surface_ == nullptr || !drawing_) {
        // Nothing to draw on, but touches still need to know what lies on top.
        if (s.running && !showLastPicture) s.running->assignDrawOrder();
        return;
    }
    s.renderer.beginFrame(surface_->framePixels(), Rect(visibleOrigin(), visibleSize()), surface_->framebuffer());
    const Affine base = Affine::identity();
    if (showLastPicture) {
        if (s.lastPicture) s.lastPicture->visit(s.renderer, base, 0);
    } else if (s.running) {
        s.running->visit(s.renderer, base, 0);
    }
    if (s.fading) {
        if (!s.veil) s.veil = ColorLayer::create(Color4B(s.fade.color, 255));
        double cover = showLastPicture ? s.fadeElapsed / half : 1 - (s.fadeElapsed - half) / half;
        s.veil->setColor(s.fade.color);
        s.veil->setOpacity(static_cast<std::uint8_t>(std::clamp(cover, 0.0, 1.0) * 255 + 0.5));
        s.veil->setPosition(visibleOrigin());
        s.veil->setContentSize(visibleSize());
        s.veil->visit(s.renderer, base, 0);
    }
    s.renderer.endFrame();
    surface_->present();
}

void Director::shutdown() {
    State& s = *state_;
    s.fading = false;
    s.lastPicture.reset();
    s.veil.reset();
    s.next.reset();
    s.hasNext = false;
    if (Ref<Scene> outgoing = s.running) {
        outgoing->onExitStarted();
        outgoing->onExit();
        outgoing->cleanup();
        s.running.reset();
    }
    FramePool::drain();
    s.animations.clear();
    s.spriteFrames.clear();
    s.textures.clear();
    // Glyph pages are textures of this context too: a context attached later would draw them as solid boxes.
    // Labels that outlive the shutdown lay themselves out again against the fresh atlas.
    GlyphAtlas::instance().clear();
    LabelRefresh::raise();
    holdInput(false);
}

Scheduler& Director::scheduler() {
    return state_->scheduler;
}
ActionManager& Director::actions() {
    return state_->actions;
}
EventDispatcher& Director::events() {
    return *state_->events;
}
Renderer& Director::renderer() {
    return state_->renderer;
}
TextureCache& Director::textures() {
    return state_->textures;
}
SpriteFrameCache& Director::spriteFrames() {
    return state_->spriteFrames;
}
AnimationCache& Director::animations() {
    return state_->animations;
}

}  // namespace engine
