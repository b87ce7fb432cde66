// Frame cost of the renderer: a full-screen backdrop alone, and with 300 sprites of one sheet on top. The gate
// is at most 3 draw calls and at most 2.2 times the bare frame, measured in the same run, and no allocation in a
// frame where nothing changes.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "allocation_counter.h"
#include "engine/base/object.h"
#include "engine/render/offscreen_surface.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers bring their own allocator, which must stay paired with their own delete.
constexpr bool kCountingAllocations = false;
#else
// The program's one allocation counter (allocation_counter.cpp) counts every C++ allocation.
constexpr bool kCountingAllocations = true;
#endif

namespace {

using namespace std::chrono;

// The frame and kDesign share the 16:9 shape, so one design unit covers two pixels each way: 1280
// / 640 = 720 / 360 = 2.
constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 720;
constexpr engine::Size kDesign{640, 360};
constexpr int kSprites = 300;
constexpr int kSheetFrames = 16;
constexpr int kFramePixels = 64;  // each sheet frame, square
constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kGateRatio = 2.2;
constexpr std::uint32_t kGateDrawCalls = 3;

// Opaque RGBA, four bytes a pixel, row after row without padding. Red grows to the right and green
// with y; the integer division keeps both below 255, so in a width of 1280 x = 640 gives 127 and
// the last column 254.
std::unique_ptr<engine::Image> gradient(int width, int height, std::uint8_t blue) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 255 / width),
                                     static_cast<std::uint8_t>(y * 255 / height), blue, 255});
    return engine::Image::fromPixels(width, height, std::move(rgba));
}

/// One surface and director for the whole run, and the two scenes to compare.
struct Stage {
    // Declared before the scenes, so it exists before them and is destroyed after both references
    // have let go. The director is handed its address, so a Stage has to stay where it was built.
    engine::OffscreenSurface surface{kFrameWidth, kFrameHeight};
    engine::Ref<engine::Scene> bare;
    engine::Ref<engine::Scene> busy;

    // The frame names have to be registered before makeScene() runs, because the sprites are
    // looked up by those names.
    Stage() {
        auto& director = engine::Director::instance();
        director.attach(&surface);
        director.setDesignResolution(kDesign, engine::ResolutionPolicy::FixedWidth);
        engine::Ref<engine::Texture> backdrop =
            director.textures().add("backdrop", *gradient(kFrameWidth, kFrameHeight, 80));
        engine::Ref<engine::Texture> sheet =
            director.textures().add("sheet", *gradient(kFramePixels * 4, kFramePixels * 4, 200));
        // Frame rects are in content units, not sheet pixels, hence the division. The sheet is
        // four by four frames: i = 6 is column 2, row 1, and its rect starts at (2 * side, side).
        const float side = kFramePixels / engine::Director::kContentScale;
        for (int i = 0; i < kSheetFrames; ++i) {
            const engine::Rect rect((i % 4) * side, static_cast<float>(i / 4) * side, side, side);
            director.spriteFrames().add(fmt::format("tile_{}.png", i),
                                        engine::SpriteFrame::create(sheet, rect, false, {}, {side, side}));
        }
        // The two references keep both scenes for the whole run, while show() changes which one
        // the director runs.
        bare = makeScene(backdrop, 0);
        busy = makeScene(backdrop, kSprites);
        director.runWithScene(bare);
        director.step(kFrameSeconds);
    }

    static engine::Scene* makeScene(engine::Texture* backdrop, int sprites) {
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* back = engine::Sprite::createWithTexture(backdrop);
        back->setAnchorPoint({0, 0});
        scene->addChild(back);
        for (int i = 0; i < sprites; ++i) {
            // Names repeat after sixteen sprites, so all 300 draw from the one sheet. A new sheet
            // in this loop would add texture changes and with them draw calls, which the gate
            // limits.
            engine::Sprite* tile = engine::Sprite::createWithFrameName(fmt::format("tile_{}.png", i % kSheetFrames));
            // Rows of 25, twelve of them for 300 sprites. The last, i = 299, is column 24, row 11,
            // at (596, 328), so every sprite's position lies inside the 640 x 360 design.
            tile->setPosition(static_cast<float>(20 + (i % 25) * 24), static_cast<float>(20 + (i / 25) * 28));
            tile->setRotation(static_cast<float>(i % 7) * 5);
            scene->addChild(tile);
        }
        return scene;
    }

    // Runs two frames after the switch, so that the work of changing scenes stays out of the
    // frames a caller measures next.
    void show(engine::Scene* scene) {
        auto& director = engine::Director::instance();
        director.replaceScene(scene);
        director.step(kFrameSeconds);
        director.step(kFrameSeconds);
    }

    /// One frame, finished on the GPU so that its whole cost is counted.
    static double frame() {
        const auto start = steady_clock::now();
        engine::Director::instance().step(kFrameSeconds);
        glFinish();
        return duration<double>(steady_clock::now() - start).count();
    }
};

// Built by the first benchmark that asks for it and shared by the later ones. Each asks before its
// loop, so the setup is never timed, and then calls show() because another benchmark may have left
// the other scene running.
Stage& stage() {
    static Stage instance;
    return instance;
}

void BM_BareBackdropFrame(benchmark::State& state) {
    Stage& s = stage();
    s.show(s.bare);
    for (auto _ : state)
        state.SetIterationTime(Stage::frame());
    state.counters["draw_calls"] = engine::Director::instance().renderer().lastFrameStats().drawCalls;
}
// With manual time the library reports, and picks its iteration count from, the seconds that
// frame() returned, not the loop's own clock.
BENCHMARK(BM_BareBackdropFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Differs from the bare benchmark only in the scene; the backdrop is the same, so the difference
// between the two is the cost of the sprites.
void BM_BackdropAnd300SpritesFrame(benchmark::State& state) {
    Stage& s = stage();
    s.show(s.busy);
    for (auto _ : state)
        state.SetIterationTime(Stage::frame());
    state.counters["draw_calls"] = engine::Director::instance().renderer().lastFrameStats().drawCalls;
}
BENCHMARK(BM_BackdropAnd300SpritesFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// Both scenes in turn within one measurement, so that the ratio does not depend on when each ran.
void BM_RendererGate(benchmark::State& state) {
    Stage& s = stage();
    double bareSeconds = 0;
    double busySeconds = 0;
    std::uint32_t drawCalls = 0;
    for (auto _ : state) {
        // Only the ten frames after each show() are summed, not the switch. Both sums cover the
        // same number of frames, so their quotient is the ratio of the average frames: 20 ms bare
        // and 40 ms busy give 2.0, which passes.
        s.show(s.bare);
        for (int i = 0; i < 10; ++i)
            bareSeconds += Stage::frame();
        s.show(s.busy);
        for (int i = 0; i < 10; ++i)
            busySeconds += Stage::frame();
        // Has to follow the busy frames: the statistics are those of the last frame drawn, and
        // after the bare ones they would say nothing about the sprites.
        drawCalls = engine::Director::instance().renderer().lastFrameStats().drawCalls;
    }
    const double ratio = busySeconds / bareSeconds;
    state.counters["draw_calls"] = drawCalls;
    state.counters["ratio"] = ratio;
    // Exactly 3 draw calls or a ratio of exactly 2.2 still passes.
    if (drawCalls > kGateDrawCalls || ratio > kGateRatio)
        state.SkipWithError(
            fmt::format("gate missed: {} draw calls, {:.2f} times the bare frame", drawCalls, ratio).c_str());
}
BENCHMARK(BM_RendererGate)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_SteadyFrameAllocations(benchmark::State& state) {
    if (!kCountingAllocations) {
        state.SkipWithError("allocations are not counted under a sanitizer");
        return;
    }
    Stage& s = stage();
    s.show(s.busy);
    // Five more frames on top of the two in show(), so that whatever is set up or grows during a
    // scene's first frames is not counted.
    for (int i = 0; i < 5; ++i)
        engine::Director::instance().step(kFrameSeconds);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // The counter is read right around the step, so allocations made between iterations stay
        // out. It covers the whole program, so one made on another thread during the step counts
        // too.
        const auto before = static_cast<std::uint64_t>(allocationCount());
        engine::Director::instance().step(kFrameSeconds);
        allocations += static_cast<std::uint64_t>(allocationCount()) - before;
    }
    // The counter shows an average, the check below the total: 5 allocations in 1000 frames show
    // as 0.005 and still fail.
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError(fmt::format("{} allocations in unchanged frames", allocations).c_str());
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
