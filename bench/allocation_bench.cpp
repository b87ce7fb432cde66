// A frame in which nothing changes allocates nothing: the scene, its sprites and labels are built once, and a
// steady frame only walks the tree and sends the same quads again. Every allocation of the process is counted
// while the frames run; "allocations" per frame should read 0.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/render/offscreen_surface.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

// Off except during the measured loop, so building the scene and warming up do not count. Atomic
// because other threads may allocate while frames run.
std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};

void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for exhausted memory; asking for one byte avoids
    // that.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t alignment = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at alignment 64 become 128.
    if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Replacing the global operators counts allocations from the whole program, not just this file;
// direct calls to malloc stay uncounted.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
// Memory from both malloc and aligned_alloc goes back through free, so the delete forms all do the
// same and ignore size and alignment.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 1280;
constexpr int kSprites = 300;
constexpr int kWarmUpFrames = 5;
constexpr int kCellPixels = 32;
constexpr float kStep = 1.0f / 60;

/// The frame the benchmarks draw into, made once for the process unless a surface is attached already.
bool attachSurface() {
    engine::Director& director = engine::Director::instance();
    if (director.surface()) return true;
    // Static, so the surface outlives the call: the director is given only a raw pointer to it.
    static std::unique_ptr<engine::OffscreenSurface> surface;
    surface = std::make_unique<engine::OffscreenSurface>(kFrameWidth, kFrameHeight);
    if (!surface->isValid()) return false;
    director.attach(surface.get());
    return true;
}

engine::Texture* checkerTexture() {
    std::vector<std::uint8_t> rgba(kCellPixels * kCellPixels * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Column plus row of the pixel, odd meaning dark, so the squares are one pixel wide: pixel
        // 32 is column 0, row 1 and dark, pixel 33 is column 1, row 1 and light.
        const bool dark = ((i / 4) % kCellPixels + (i / 4) / kCellPixels) % 2;
        rgba[i] = rgba[i + 1] = rgba[i + 2] = dark ? 40 : 220;
        rgba[i + 3] = 255;
    }
    auto image = engine::Image::fromPixels(kCellPixels, kCellPixels, std::move(rgba));
    return image ? engine::Texture::fromImage(*image) : nullptr;
}

void SteadyFrameAllocations(benchmark::State& state) {
    if (!attachSurface()) {
        state.SkipWithError("no GL surface");
        return;
    }
    engine::Director& director = engine::Director::instance();
    director.setDesignResolution({kFrameWidth, kFrameHeight}, engine::ResolutionPolicy::FixedWidth);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create({31, 133, 99, 255}, director.visibleSize()), -1);
    engine::Texture* texture = checkerTexture();
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        if (!sprite) continue;
        // Twenty columns 36 apart fill the 720 width, and 300 sprites make 15 rows 80 apart.
        // Sprite 47 is in column 7, row 2, so it sits at 270, 200 with a rotation of 50.
        sprite->setPosition(static_cast<float>(i % 20 * 36 + 18), static_cast<float>(i / 20 * 80 + 40));
        sprite->setRotation(static_cast<float>(i % 7) * 10);
        scene->addChild(sprite);
    }
    // The library runs the benchmark more than once, each time with a fresh scene.
    if (director.runningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    // Work done only in the first frames, such as the scene change and buffers growing to size,
    // must be over before counting begins.
    for (int i = 0; i < kWarmUpFrames; ++i)
        director.step(kStep);

    std::size_t frames = 0;
    // Cleared on each run, since the total is global and would otherwise carry over from the run
    // before.
    allocations = 0;
    counting = true;
    for (auto _ : state) {
        director.step(kStep);
        ++frames;
    }
    // Switched off before the counter is stored, because adding an entry to the counters map can
    // itself allocate.
    counting = false;
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations.load()) / static_cast<double>(frames ? frames : 1));
}
BENCHMARK(SteadyFrameAllocations)->Unit(benchmark::kMillisecond);

}  // namespace
