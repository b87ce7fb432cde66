/*
 * Tests small support classes on their own: a pool that keeps named objects alive, anchor points
 * of the visible area, launch flags and a network query. Most of these are shared instances, so
 * some tests end by destroying or purging theirs. The pool tests count references, which is exact
 * only after the frame pool has been drained.
 */
#include <gtest/gtest.h>

#include "core/support/app_utils.h"
#include "core/support/class_pool.h"
#include "core/support/gobal_data_manager.h"
#include "core/support/visible_rect.h"
#include "engine/base/object.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace {

TEST(ClassPool, ATakenNameKeepsItsFirstObjectAndPopReleasesItOnce) {
    engine::Ref<engine::Node> first = engine::Node::create();
    engine::Ref<engine::Node> second = engine::Node::create();
    // A new node also carries a reference that the frame pool gives up on draining. Afterwards
    // only the Ref counts, and the numbers below start from 1.
    engine::FramePool::drain();
    ASSERT_EQ(first->referenceCount(), 1);

    CClassPool* pool = CClassPool::GetInstance();
    pool->PushPool("layout", first);
    pool->PushPool("layout", second);
    // A null object is accepted without harm, and looking up its name gives null.
    pool->PushPool("nothing", nullptr);
    EXPECT_EQ(pool->GetClassPtr("layout"), first.get());
    EXPECT_EQ(pool->GetClassPtr("nothing"), nullptr);
    // One reference is the test's and one the pool's. The second node stays at 1, because its name
    // was taken and the pool did not keep it.
    EXPECT_EQ(first->referenceCount(), 2);
    EXPECT_EQ(second->referenceCount(), 1);

    pool->PopPool("layout");
    // Popping the same name again, or an unknown one, must release nothing; a second release would
    // bring the count to 0 while the test still holds the node.
    pool->PopPool("layout");
    pool->PopPool("never pushed");
    EXPECT_EQ(first->referenceCount(), 1);
    EXPECT_EQ(pool->GetClassPtr("layout"), nullptr);
}

TEST(ClassPool, ClearAndPurgeReleaseEverything) {
    engine::Weak<engine::Node> kept;
    {
        engine::Node* node = engine::Node::create();
        kept = engine::Weak<engine::Node>(node);
        CClassPool::GetInstance()->PushPool("a", node);
        CClassPool::GetInstance()->PushPool("b", engine::Node::create());
        // After this the pool is the only owner of both nodes, so clearing it must destroy them.
        engine::FramePool::drain();
    }
    ASSERT_TRUE(kept);
    CClassPool::GetInstance()->ClearPool();
    EXPECT_FALSE(kept);
    EXPECT_EQ(CClassPool::GetInstance()->GetClassPtr("b"), nullptr);

    engine::Ref<engine::Node> node = engine::Node::create();
    engine::FramePool::drain();
    CClassPool::GetInstance()->PushPool("c", node);
    CClassPool::Purge();
    EXPECT_EQ(node->referenceCount(), 1);
    // GetInstance works again after Purge and gives a pool without the old name.
    EXPECT_EQ(CClassPool::GetInstance()->GetClassPtr("c"), nullptr);
}

TEST(VisibleRect, AnchorsFollowTheVisibleAreaOfTheCurrentFrame) {
    engine::Director& director = engine::Director::instance();
    director.setFrameSize({1080, 2340});
    director.setDesignResolution({640, 1136}, engine::ResolutionPolicy::FixedWidth);
    const engine::Rect visible = VisibleRect::getVisibleRect();
    ASSERT_FLOAT_EQ(visible.size.width, 640);
    // Fixed width scales the frame by 640 / 1080, so a height of 2340 becomes about 1386.67 and
    // not the 1136 of the design.
    const float h = 640.0f / 1080.0f * 2340.0f;
    ASSERT_NEAR(visible.size.height, h, 0.01);
    const float x = visible.origin.x;
    const float y = visible.origin.y;
    const float w = visible.size.width;
    struct Case {
        const char* name;
        // Pointers to the functions, not their results, let one loop call and check all nine
        // anchors.
        engine::Vec2 (*anchor)();
        engine::Vec2 expected;
    };
    const Case cases[] = {
        {"left", &VisibleRect::left, {x, y + h / 2}},
        {"right", &VisibleRect::right, {x + w, y + h / 2}},
        {"top", &VisibleRect::top, {x + w / 2, y + h}},
        {"bottom", &VisibleRect::bottom, {x + w / 2, y}},
        {"center", &VisibleRect::center, {x + w / 2, y + h / 2}},
        {"leftTop", &VisibleRect::leftTop, {x, y + h}},
        {"rightTop", &VisibleRect::rightTop, {x + w, y + h}},
        {"leftBottom", &VisibleRect::leftBottom, {x, y}},
        {"rightBottom", &VisibleRect::rightBottom, {x + w, y}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 got = c.anchor();
        EXPECT_NEAR(got.x, c.expected.x, 0.01) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 0.01) << c.name;
    }

    director.setFrameSize({640, 960});
    // At 640 x 960 the scale is 1 and the top is at 960. An anchor stored from the earlier frame
    // would still give about 1386.67.
    EXPECT_NEAR(VisibleRect::top().y, 960, 0.01) << "a resized frame is seen at once";
}

TEST(GobalDataManager, LaunchSetsAutoLoginOnAndResourcesNotLoaded) {
    CGobalDataManager* flags = CGobalDataManager::GetInstance();
    EXPECT_EQ(flags, CGobalDataManager::GetInstance());
    flags->setGameResLoaded(true);
    flags->setIsAutoLogin(false);
    // Both flags were set against their launch values, so init has to write both.
    flags->init();
    EXPECT_TRUE(flags->getIsAutoLogin());
    EXPECT_FALSE(flags->getGameResLoaded());

    flags->setGameResLoaded(true);
    CGobalDataManager::Destroy();
    // The flag set before Destroy is gone, so this is a new object with the launch values.
    EXPECT_FALSE(CGobalDataManager::GetInstance()->getGameResLoaded());
}

TEST(AppUtils, TheClientDoesNotProbeTheNetworkItself) {
    EXPECT_FALSE(CAppUtils::GetInstance()->IsNetWorking());
    CAppUtils::Destroy();
}

}  // namespace
