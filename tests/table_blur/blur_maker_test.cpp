#include "table/render/blur_maker.h"

#include <vector>

#include "blur_fixture.h"
#include "core/game_app.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "table/render/effect_sprite.h"

namespace {

using blur_test::BlurTest;
using blur_test::kBlue;
using blur_test::kGreen;
using blur_test::kRed;
using blur_test::kWhite;
using engine::testing::near;

constexpr int kPicture[] = {160, 240};  // a quarter of 640 x 960

class BlurMakerTest : public BlurTest {
protected:
    explicit BlurMakerTest(engine::Size framePixels = {320, 480}) : BlurTest(framePixels) {}

    void SetUp() override {
        BlurTest::SetUp();
        paintQuarters();
        maker = CBlurMaker::create(scene());
        ASSERT_NE(maker, nullptr);
        scene()->addChild(maker.get());
        engine::Director::instance().events().addCustomListener(CBlurMaker::kShowResultEvent,
                                                                [this](engine::CustomEvent*) { ++shown; });
    }

    void stepPasses(int count) {
        for (int i = 0; i < count; ++i)
            drawFrame(CBlurMaker::kPassInterval);
    }

    /// Red across a row of the small picture, from column `from` to `to`.
    std::vector<int> redAlongRow(int row, int from, int to) const {
        const auto pixels = maker->picture()->readPixels();
        std::vector<int> red;
        for (int x = from; x <= to; ++x)
            red.push_back(pixels[static_cast<std::size_t>((row * kPicture[0] + x) * 4)]);
        return red;
    }

    /// The four quarters at their centres and in their outer corners, as the screen shows them.
    void expectQuartersUpright() {
        EXPECT_TRUE(near(pixelAt({160, 720}), kRed));
        EXPECT_TRUE(near(pixelAt({480, 720}), kGreen));
        EXPECT_TRUE(near(pixelAt({160, 240}), kBlue));
        EXPECT_TRUE(near(pixelAt({480, 240}), kWhite));
        EXPECT_TRUE(near(pixelAt({3, 957}), kRed));
        EXPECT_TRUE(near(pixelAt({637, 3}), kWhite));
    }

    engine::Ref<CBlurMaker> maker;
    int shown = 0;
};

TEST_F(BlurMakerTest, ResultEventComesOnceAtTheFifteenthPass) {
    maker->MakeBlur(0);
    EXPECT_EQ(maker->passCount(), 1);
    stepPasses(13);
    EXPECT_EQ(maker->passCount(), 14);
    EXPECT_EQ(shown, 0);
    stepPasses(1);
    EXPECT_EQ(maker->passCount(), 15);
    EXPECT_EQ(shown, 1);
    // The timer asked for more repeats than the blur takes; the last pass ended it.
    stepPasses(40);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(maker->passCount(), 15);
    ASSERT_NE(scene()->childByTag(CBlurMaker::kBlurSpriteTag), nullptr);
    EXPECT_FALSE(scene()->childByTag(CBlurMaker::kBlurSpriteTag)->isVisible());

    // At the frame rate of the game several passes fall in one frame; the result still comes once.
    maker->DisableBlur();
    maker->MakeBlur(0);
    constexpr float kFrame = 1.0f / 60;
    for (int frame = 0; frame < 60 && shown < 2; ++frame)
        drawFrame(kFrame);
    EXPECT_EQ(shown, 2);
    for (int frame = 0; frame < 60; ++frame)
        drawFrame(kFrame);
    EXPECT_EQ(shown, 2);
}

TEST_F(BlurMakerTest, SharpEdgeBecomesAGradientShownUprightAtFullSize) {
    maker->MakeBlur(0);
    // Before any blur pass: the picture is the scene at a quarter, with a sharp edge between blue and white.
    const auto sharp = redAlongRow(60, 76, 83);
    EXPECT_EQ(sharp, (std::vector<int>{0, 0, 0, 0, 255, 255, 255, 255}));

    // The display sprite alone shows the scene from here on, on the second picture after one pass.
    quarters->setVisible(false);
    stepPasses(1);
    drawFrame();
    expectQuartersUpright();

    stepPasses(13);
    ASSERT_EQ(shown, 1);
    const auto blurred = redAlongRow(60, 60, 100);
    EXPECT_LE(blurred.front(), 2);
    EXPECT_GE(blurred.back(), 253);
    for (std::size_t i = 1; i < blurred.size(); ++i)
        EXPECT_GE(blurred[i], blurred[i - 1]) << "column " << 60 + i;
    const int middle = blurred[20];  // column 80, the first white one before
    EXPECT_GT(middle, 60);
    EXPECT_LT(middle, 200);
    EXPECT_GT(blurred[16], 5) << "the blur reaches several pixels";
    EXPECT_LT(blurred[24], 250);

    drawFrame();
    keepPicture("blurred_table.png");
    expectQuartersUpright();
    const int onScreen = pixelAt({320, 240}).r;
    EXPECT_GT(onScreen, 40);
    EXPECT_LT(onScreen, 215);
    EXPECT_LT(pixelAt({300, 240}).r, onScreen);
    EXPECT_GT(pixelAt({340, 240}).r, onScreen);
}

/// 640 x 1136 points: the table sits 88 points up, and the picture covers the whole taller screen.
class TallBlurMakerTest : public BlurMakerTest {
protected:
    static constexpr std::int32_t kBias = 88;
    TallBlurMakerTest() : BlurMakerTest({320, 568}) {}
    void SetUp() override {
        CGameApp::Inst()->sethorizontalBias(kBias);
        BlurMakerTest::SetUp();
    }
};

TEST_F(TallBlurMakerTest, PictureCoversTheTallerScreenUpright) {
    maker->MakeBlur(0);
    EXPECT_EQ(maker->picture()->texture()->pixelWidth(), 160);
    EXPECT_EQ(maker->picture()->texture()->pixelHeight(), 284);
    const engine::Node* display = scene()->childByTag(CBlurMaker::kDisplaySpriteTag);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->position(), engine::Vec2(320, 480 + kBias));
    quarters->setVisible(false);
    stepPasses(14);
    ASSERT_EQ(shown, 1);
    drawFrame();
    keepPicture("blurred_tall.png");
    EXPECT_TRUE(near(pixelAt({160, 852}), kRed));
    EXPECT_TRUE(near(pixelAt({480, 284}), kWhite));
    EXPECT_TRUE(near(pixelAt({3, 1133}), kRed));
    EXPECT_TRUE(near(pixelAt({637, 3}), kWhite));
}

TEST_F(BlurMakerTest, DisableTakesTheDisplayAwayAndCutsABlurShort) {
    const std::size_t before = scene()->childCount();
    maker->DisableBlur();
    EXPECT_EQ(maker->passCount(), 0);
    EXPECT_EQ(scene()->childCount(), before);

    maker->MakeBlur(0);
    stepPasses(14);
    ASSERT_EQ(shown, 1);
    maker->DisableBlur();
    EXPECT_EQ(maker->passCount(), 0);
    EXPECT_EQ(scene()->childByTag(CBlurMaker::kDisplaySpriteTag), nullptr);
    EXPECT_NE(dynamic_cast<EffectSprite*>(scene()->childByTag(CBlurMaker::kBlurSpriteTag)), nullptr);

    // Made again, then closed halfway: one display sprite while it runs, no late result afterwards.
    maker->MakeBlur(0);
    maker->MakeBlur(0);
    std::size_t displays = 0;
    for (engine::Node* child : scene()->children())
        displays += child->tag() == CBlurMaker::kDisplaySpriteTag ? 1 : 0;
    EXPECT_EQ(displays, 1u);
    stepPasses(5);
    maker->DisableBlur();
    stepPasses(30);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(maker->passCount(), 0);
}

TEST_F(BlurMakerTest, LeavingTheSceneDropsTheResultListeners) {
    EXPECT_EQ(CBlurMaker::create(nullptr), nullptr);
    ASSERT_TRUE(engine::Director::instance().events().hasListener(CBlurMaker::kShowResultEvent));
    maker->removeFromParent();
    EXPECT_FALSE(engine::Director::instance().events().hasListener(CBlurMaker::kShowResultEvent));
}

}  // namespace
