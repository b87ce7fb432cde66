#include <optional>
#include <string>

#include "core/scenes/scene_tags.h"
#include "core/settings_panel/set_mod.h"
#include "engine/io/files.h"
#include "engine/ui/layout_loader.h"
#include "shell_fixture.h"

namespace {

using shelltest::ShellTest;

constexpr const char* kSwitchKeys[] = {"effect", "music", "click", "shock"};
constexpr const char* kOnImages[] = {"Image_effect_on", "Image_music_on", "Image_single_click", "Image_shock_on"};
constexpr const char* kOffImages[] = {"Image_effect_off", "Image_music_off", "Image_double_click", "Image_shock_off"};
constexpr const char* kKnobs[] = {"Button_effect", "Button_music", "Button_click", "Button_shock"};

class SettingsPanelTest : public ShellTest {
protected:
    CSetMod& panel = CSetMod::GetInst();

    /// A landscape scene layout holding the panel, turned into the frame as the lobby's is.
    engine::Widget* wire(std::string_view xml) {
        engine::Scene* scene = enterScene(SceneTag_Lobby);
        engine::Widget* layout = engine::LayoutLoader::loadFromText(xml, "test layout");
        EXPECT_NE(layout, nullptr);
        if (!layout) return nullptr;
        layout->setRotation(90);
        layout->setPosition(0, 1136 - static_cast<float>(applink::horizontalBias()));
        scene->addChild(layout);
        panel.InitUI(layout);
        return layout;
    }
    static std::string lobbyLayout() {
        return R"(<layout><panel name="Panel_Lobby" width="960" height="640">
                  <include file="SettingPanel/SettingPanel"/></panel></layout>)";
    }
    static bool stored(const char* key) { return engine::Settings::instance().getBool(key, true); }
};

TEST_F(SettingsPanelTest, FreshInstallShowsEverySwitchOnAndTogglingWritesAndSlides) {
    engine::Widget* layout = wire(lobbyLayout());
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(panel.GetUIIsVisible());
    panel.SetUIVisible(true);
    advance(0.3f);
    EXPECT_TRUE(panel.GetUIIsVisible());
    shot("settings_panel");

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kSwitchKeys[i]);
        engine::Widget* knob = layout->findByName(kKnobs[i]);
        const auto which = static_cast<CSetMod::Switch>(i);
        const float travel = layout->findByName(kOnImages[i])->contentSize().width - knob->contentSize().width;
        EXPECT_TRUE(layout->findByName(kOnImages[i])->isVisible());
        EXPECT_EQ(knob->position().x, panel.KnobHome(which).x + travel);

        tap(knob);
        advance(0.3f);
        EXPECT_FALSE(stored(kSwitchKeys[i]));
        EXPECT_FALSE(layout->findByName(kOnImages[i])->isVisible());
        EXPECT_NEAR(knob->position().x, panel.KnobHome(which).x, 0.01);

        tap(layout->findByName(kOffImages[i]));
        advance(0.3f);
        EXPECT_TRUE(stored(kSwitchKeys[i]));
        EXPECT_NEAR(knob->position().x, panel.KnobHome(which).x + travel, 0.01);
    }
    panel.SetUIVisible(false);
    advance(0.3f);
    EXPECT_FALSE(panel.GetUIIsVisible());
}

TEST_F(SettingsPanelTest, TheShippedSettingsFileOpensAndClosesAsTheScreensAddIt) {
    engine::Scene* scene = enterScene(SceneTag_Lobby);
    engine::Widget* setting = engine::LayoutLoader::load("shouyouStart/setting");
    ASSERT_NE(setting, nullptr);
    scene->addChild(setting);
    panel.InitUI(setting);
    panel.SetUIVisible(true);
    advance(0.3f);
    EXPECT_TRUE(panel.GetUIIsVisible());
    panel.SetUIVisible(false);
    advance(0.3f);
    EXPECT_FALSE(panel.GetUIIsVisible());
}

TEST_F(SettingsPanelTest, MusicSwitchPausesAtOnceAndPlaysTheHandsTuneDuringAHand) {
    engine::Widget* layout = wire(lobbyLayout());
    ASSERT_NE(layout, nullptr);
    engine::Audio::instance().playMusic("Audio/playing.ogg");
    panel.CallBtnMusic();
    EXPECT_FALSE(stored("music"));
    EXPECT_FALSE(stored("HallMusic"));
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());

    applink::setGaming(true);
    played.clear();
    panel.CallBtnMusic();
    EXPECT_TRUE(stored("music"));
    EXPECT_TRUE(stored("HallMusic"));
    EXPECT_NE(std::find(played.begin(), played.end(), "Audio/playingInGame.ogg"), played.end());
}

TEST_F(SettingsPanelTest, MissingKnobLeavesOnlyItsSwitchInert) {
    std::string xml = engine::Files::readText("SettingPanel/SettingPanel.xml").value_or("");
    const std::size_t at = xml.find("<button name=\"Button_music\"");
    ASSERT_NE(at, std::string::npos);
    xml.erase(at, xml.find("/>", at) + 2 - at);
    const std::string root = "<panel name=\"Panel_Lobby\" width=\"960\" height=\"640\">";
    xml.replace(xml.find("<panel name=\"Panel_Setting\""), 0, root);
    xml.replace(xml.rfind("</layout>"), 0, "</panel>");
    engine::Widget* layout = wire(xml);
    ASSERT_NE(layout, nullptr);

    panel.CallBtnMusic();
    EXPECT_TRUE(stored("music"));
    panel.CallBtnEffect();
    EXPECT_FALSE(stored("effect"));
}

// The panel's widgets die with their scene; the singleton must leave them alone until it is wired again.
TEST_F(SettingsPanelTest, APanelWhoseSceneIsGoneIsInert) {
    ASSERT_NE(wire(lobbyLayout()), nullptr);
    enterScene(SceneTag_Login);
    engine::FramePool::drain();
    panel.CallBtnMusic();
    panel.SetUIVisible(true);
    panel.SetBtnSwitchVisible(true);
    panel.ReadUserConfig();
    EXPECT_TRUE(stored("music"));
    EXPECT_FALSE(panel.GetUIIsVisible());
}

TEST_F(SettingsPanelTest, SwitchAccountStartsTheSessionOver) {
    engine::Widget* layout = wire(lobbyLayout());
    ASSERT_NE(layout, nullptr);
    panel.SetUIVisible(true);
    panel.SetBtnSwitchVisible(true);
    advance(0.3f);
    tap(layout->findByName("Button_swith_acc"));
    EXPECT_TRUE(applink::switchAcc());
    EXPECT_EQ(calls, (std::vector<std::string>{"relogin", "enterLogin"}));
}

}  // namespace
