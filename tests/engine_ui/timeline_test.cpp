#include "engine/ui/timeline.h"

#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using ui_testing::UiTest;

class TimelineTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writeAsset("Anim.xml", R"(<layout>
  <panel name="Root" width="100" height="100">
    <image name="Light" x="0" y="0" width="10" height="10"/>
  </panel>
  <timeline name="Animation0" duration="1">
    <track target="Light">
      <key time="0" x="0" opacity="0" visible="false"/>
      <key time="0.5" visible="true"/>
      <key time="1" x="100" opacity="255" scale="2"/>
    </track>
  </timeline>
  <timeline name="Animation1">
    <track target="Light"><key time="0" y="5"/><key time="2" y="25"/></track>
  </timeline>
</layout>)");
        root = LayoutLoader::load("Anim");
        ASSERT_NE(root, nullptr);
        scene()->addChild(root);
        light = root->findByName("Light");
    }
    Widget* root = nullptr;
    Widget* light = nullptr;
};

TEST_F(TimelineTest, PlaysByNameOnTheClock) {
    ASSERT_TRUE(Timeline::play(root, "Animation0"));
    EXPECT_TRUE(Timeline::isPlaying(root, "Animation0"));
    step(0.25f);
    EXPECT_NEAR(light->position().x, 25, 0.5f);
    EXPECT_NEAR(light->opacity(), 64, 1);
    EXPECT_FALSE(light->isVisible());
    EXPECT_FLOAT_EQ(light->scale(), 2);  // before its first key a property holds that key's value
    step(0.5f);
    EXPECT_TRUE(light->isVisible());
    step(0.5f);
    EXPECT_FLOAT_EQ(light->position().x, 100);
    EXPECT_EQ(light->opacity(), 255);
    EXPECT_FLOAT_EQ(light->scale(), 2);
    step();
    EXPECT_FALSE(Timeline::isPlaying(root, "Animation0"));
}

TEST_F(TimelineTest, LoopsStopsAndReleases) {
    ASSERT_TRUE(Timeline::play(root, "Animation1", true));  // its length is its last key
    step(2.5f);
    EXPECT_NEAR(light->position().y, 10, 0.5f);  // half a second into the second round
    Timeline::stop(root, "Animation1");
    step(0.5f);
    EXPECT_NEAR(light->position().y, 10, 0.5f);  // stays where it was stopped

    EXPECT_FALSE(Timeline::play(root, "Animation9"));
    EXPECT_EQ(logged("Animation9"), 1u);
    Timeline::release(root);
    EXPECT_FALSE(Timeline::play(root, "Animation0"));
}

}  // namespace
}  // namespace engine
