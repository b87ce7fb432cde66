/*
 * Builds sprites from small PNG files written by the test and checks how two halves are put
 * together and what a missing picture returns. The fixture supplies the drawing surface, and the
 * shared director must let go of it once a test ends.
 */
#include "core/effects/sprite_utils.h"

#include <gtest/gtest.h>

#include "support/gl_test.h"

namespace {

/// Leaves the director without the surface that dies with the fixture, for the tests that follow in this process.
class SpriteUtilsTest : public engine::testing::GlTest {
protected:
    // The director outlives the fixture, so its pointer to the surface is cleared here, after the
    // base class has finished its own teardown.
    void TearDown() override {
        GlTest::TearDown();
        engine::Director::instance().attach(nullptr);
    }
};

TEST_F(SpriteUtilsTest, HalfPictureAndItsMirrorMakeAWhole) {
    writeSolidPng("half.png", 40, 20, {200, 10, 10, 255});  // 20 x 10 points
    engine::Node* whole = CSpriteUtils::CreateTotalSpriteWithHalfImageView("half.png");
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(whole->childCount(), 2u);
    const auto* left = dynamic_cast<engine::Sprite*>(whole->children()[0]);
    const auto* right = dynamic_cast<engine::Sprite*>(whole->children()[1]);
    ASSERT_TRUE(left && right);
    // Each half is 20 points wide, so centres at -10 and 10 make the halves meet at 0.
    EXPECT_FLOAT_EQ(left->position().x, -10);
    EXPECT_FLOAT_EQ(right->position().x, 10);
    EXPECT_FALSE(left->isFlippedX());
    EXPECT_TRUE(right->isFlippedX());
    EXPECT_EQ(left->localZOrder(), 1);
    EXPECT_EQ(right->localZOrder(), 1);
}

TEST_F(SpriteUtilsTest, MissingPicturesGiveNothing) {
    EXPECT_EQ(CSpriteUtils::CreateTotalSpriteWithHalfImageView("absent.png"), nullptr);
    EXPECT_EQ(CSpriteUtils::CreateSprite("absent.png"), nullptr);
    EXPECT_EQ(CSpriteUtils::CreateSpriteWithFrame("absent_frame.png"), nullptr);
    // A picture that does exist shows that the nulls above come from the missing files.
    writeSolidPng("whole.png", 8, 8, {10, 200, 10, 255});
    EXPECT_NE(CSpriteUtils::CreateSprite("whole.png"), nullptr);
}

}  // namespace
