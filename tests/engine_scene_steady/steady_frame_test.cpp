// A frame in which nothing changes allocates nothing: a scene with nested nodes, listeners, a per-frame update,
// a repeating timer and looping actions.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace engine {
namespace {

TEST(SteadyFrame, AllocatesNothing) {
    Director& director = Director::instance();
    director.setFrameSize({720, 1280});
    director.setDesignResolution({720, 1280}, ResolutionPolicy::FixedWidth);
    Scene* scene = Scene::create();
    Node* parent = scene;
    for (int depth = 0; depth < 5; ++depth) {
        for (int i = 0; i < 20; ++i) {
            Node* n = Node::create();
            n->setPosition(static_cast<float>(i), static_cast<float>(depth));
            n->setContentSize({10, 10});
            parent->addChild(n, i % 3 - 1);
        }
        parent = parent->children().back();
    }
    int updates = 0, ticks = 0;
    auto* l = TouchListener::create();
    l->onBegan = [](Touch*, Event*) { return false; };
    director.events().addListener(l, parent);
    scene->scheduleUpdate();
    parent->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    parent->scheduleUpdate();
    director.scheduler().scheduleUpdate([&](float) { ++updates; }, &updates, 0, false);
    parent->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.2f), DelayTime::create(0.3f)})));
    director.runWithScene(scene);
    for (int i = 0; i < 120; ++i)
        director.step(1.0f / 60);  // settles every list and pool

    // The scene layer's share of a frame: timers, actions, the walk that draws (no node here draws anything),
    // and the end of the frame.
    Renderer& renderer = director.renderer();
    long before = allocations.load();
    for (int i = 0; i < 600; ++i) {
        director.scheduler().update(1.0f / 60);
        director.actions().update(1.0f / 60);
        Node::resetDrawOrder();
        scene->visit(renderer, Affine::identity(), 0);
        FramePool::drain();
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(updates, 720);
    EXPECT_GE(ticks, 70);
    director.shutdown();
}

}  // namespace
}  // namespace engine
