#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/text/label.h"
#include "engine/text/rich_text.h"
#include "engine_text/text_fixture.h"

// Every allocation of this program is counted (which is why it is a program of its own), so that a test can
// see a frame that makes none. All the plain forms are replaced together, so that each delete meets its new.
namespace {
std::atomic<long> allocations{0};

void* counted(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace engine::text_testing {
namespace {

using AllocationTest = TextTest;

TEST_F(AllocationTest, AFrameInWhichNothingChangesAllocatesNothing) {
    Node* root = Node::create();
    for (int i = 0; i < 20; ++i) {
        Label* label = Label::create(fmt::format("玩家{}", i), {"", 20});
        label->setPosition(20 + static_cast<float>(i % 4) * 50, 10 + static_cast<float>(i / 4) * 20);
        label->enableOutline({0, 0, 0, 255}, 1);
        root->addChild(label);
    }
    RichText* rich = RichText::create();
    rich->pushBackElement(RichElementText::create(0, {255, 0, 0}, 255, "公告", "", 20));
    rich->pushBackElement(RichElementText::create(1, {0, 255, 0}, 255, "内容", "", 20));
    root->addChild(rich);
    draw({root});
    draw({root});
    const long before = allocations.load();
    draw({root});
    EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace engine::text_testing
