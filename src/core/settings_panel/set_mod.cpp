/*
 * Each switch is one row of kSwitches and one entry of switches_ at the same index, so wiring,
 * showing and toggling share their code. InitUI finds the widgets by name, InitSwitch records
 * where the knob rests, and ShowStored then sets pictures and knob to the stored value. A tap runs
 * Toggle, which saves the flipped value before it changes anything on screen. Widgets are reached
 * through weak handles at each use, so a call made after the scene is gone changes no widget.
 */
#include "core/settings_panel/set_mod.h"

#include <string_view>

#include "core/app/app_object_link.h"
#include "core/effects/ui_action_effect.h"
#include "core/sound/audio_utils.h"
#include "core/sound/play_sound.h"
#include "engine/actions/composite.h"
#include "engine/actions/instant.h"
#include "engine/actions/motion.h"
#include "engine/io/audio.h"
#include "engine/io/settings.h"
#include "engine/ui/widget.h"

namespace {

// One switch's settings key, the value it has while the key is absent, and the names of its three
// widgets in the layout.
struct SwitchWiring {
    std::string_view key;
    bool fallback;
    std::string_view onImage;
    std::string_view offImage;
    std::string_view knob;
};

// Indexed by CSetMod::Switch, so the rows must stay in the order of that enum.
constexpr SwitchWiring kSwitches[CSetMod::kSwitchCount] = {
    {"effect", true, "Image_effect_on", "Image_effect_off", "Button_effect"},
    {"music", true, "Image_music_on", "Image_music_off", "Button_music"},
    {"click", true, "Image_single_click", "Image_double_click", "Button_click"},
    {"shock", true, "Image_shock_on", "Image_shock_off", "Button_shock"},
    {"chat", false, "Image_chat_on", "Image_chat_off", "Button_chat"},
};

// The music switch also decides whether the hall's tune resumes after the background.
constexpr const char* kHallMusicKey = "HallMusic";
// Marks the knob's slide so that Toggle can stop it without touching other actions on the knob.
constexpr int kSlideTag = 0x5e7;

// Layouts may lack a widget, so a null one is skipped.
void onClick(engine::Widget* widget, std::function<void()> action) {
    if (widget) widget->setClickCallback([action = std::move(action)](engine::Widget*) { action(); });
}

}  // namespace

CSetMod& CSetMod::GetInst() {
    static CSetMod instance;
    return instance;
}

void CSetMod::InitUI(engine::Widget* layout) {
    if (!layout) return;
    pRootLayout = layout;
    // InitSwitch records a knob's home only while it is zero; without this reset a new layout
    // would inherit the old layout's positions.
    for (auto& widgets : switches_)
        widgets.home = {};
    // The shipped settings file loads as the panel itself; a screen's own layout holds it somewhere below.
    engine::Widget* panel = layout->name() == "Panel_Setting" ? layout : layout->findByName("Panel_Setting");
    pPanel = panel;
    if (panel) {
        panel->setLocalZOrder(kPanelZOrder);
        panel->setVisible(false);
        panel->setTouchEnabled(true);
        onClick(panel, [this] { CallLaySettingUI(); });
    }
    engine::Widget* picture = layout->findByName("Image_setting");
    pImageSetting = picture;
    if (picture) picture->setCascadeOpacity(true);
    engine::Widget* switchAcc = layout->findByName("Button_swith_acc");
    pSwitchAcc = switchAcc;
    if (switchAcc) {
        switchAcc->setVisible(false);
        onClick(switchAcc, [] {
            applink::setSwitchAcc(true);
            applink::relogin();
            applink::enterLogin();
        });
    }
    onClick(layout->findByName("Button_close"), [this] { CallLaySettingUI(); });
    // Must come before ReadUserConfig: the home has to be read from the untouched layout, before
    // ShowStored moves the knob.
    InitSettingButtons();
    ReadUserConfig();
}

void CSetMod::InitSettingButtons() {
    InitEffectUI();
    InitMusicUI();
    InitClickWayUI();
    InitShockUI();
}

void CSetMod::InitSwitch(Switch which) {
    engine::Widget* layout = pRootLayout.get();
    if (!layout) return;
    const SwitchWiring& wiring = kSwitches[which];
    SwitchWidgets& widgets = switches_[which];
    engine::Widget* on = layout->findByName(wiring.onImage);
    engine::Widget* off = layout->findByName(wiring.offImage);
    engine::Widget* knob = layout->findByName(wiring.knob);
    widgets.on = on;
    widgets.off = off;
    widgets.knob = knob;
    for (engine::Widget* part : {on, off, knob}) {
        if (!part) continue;
        part->setTouchEnabled(true);
        onClick(part, [this, which] { Toggle(which); });
    }
    // A home that is already known is kept, because on a repeated call the knob may stand at its
    // "on" place.
    if (knob && widgets.home == engine::Vec2{}) widgets.home = knob->position();
}

// Distance from home to the "on" place, cut to whole units: a picture 120.5 wide and a knob 50
// wide give 70. Both widgets must be alive, which callers make sure of with complete().
float CSetMod::KnobTravel(const SwitchWidgets& widgets) const {
    return static_cast<float>(
        static_cast<int>(widgets.on.get()->contentSize().width - widgets.knob.get()->contentSize().width));
}

void CSetMod::ReadUserConfig() {
    ReadEffectConfig();
    ReadMusicConfig();
    ReadClickWayConfig();
    ReadShockConfig();
    ReadChatConfig();
}

// Places the knob at once, without a slide. A switch that was never wired, or whose widgets are
// gone, is left alone.
void CSetMod::ShowStored(Switch which) {
    const SwitchWidgets& widgets = switches_[which];
    if (!widgets.complete()) return;
    const bool on = engine::Settings::instance().getBool(kSwitches[which].key, kSwitches[which].fallback);
    widgets.on.get()->setVisible(on);
    widgets.off.get()->setVisible(!on);
    widgets.knob.get()->setPosition(widgets.home + engine::Vec2{on ? KnobTravel(widgets) : 0, 0});
}

void CSetMod::Toggle(Switch which) {
    // Played before the flip, so the click obeys the old value: switching effects off still
    // clicks, switching them on is silent.
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
    const SwitchWidgets& widgets = switches_[which];
    if (!widgets.complete()) return;
    engine::Settings& settings = engine::Settings::instance();
    const SwitchWiring& wiring = kSwitches[which];
    const bool on = !settings.getBool(wiring.key, wiring.fallback);
    settings.setBool(wiring.key, on);
    if (which == Switch_Music) settings.setBool(kHallMusicKey, on);
    settings.flush();
    widgets.on.get()->setVisible(on);
    widgets.off.get()->setVisible(!on);
    engine::Widget* knob = widgets.knob.get();
    // A quick second tap starts from where the knob is headed, so the knob always ends at home or home + d.
    knob->stopActionByTag(kSlideTag);
    const float travel = KnobTravel(widgets);
    // The slide is relative, so it needs an exact start. With home x = 10 and travel 70, switching
    // on starts at 10 and ends at 80; switching off starts at 80 and ends at 10.
    knob->setPosition(widgets.home + engine::Vec2{on ? 0 : travel, 0});
    engine::Action* slide = engine::MoveBy::create(kSlideSeconds, {on ? travel : -travel, 0});
    slide->setTag(kSlideTag);
    knob->runAction(slide);
    // Runs after the new value is stored, since PlayBgMusic reads "music" itself and would stay
    // silent on the old one.
    if (which == Switch_Music) {
        if (!on)
            engine::Audio::instance().pauseMusic();
        else
            CPlaySound::PlayBgMusic(applink::gaming() ? CPlaySound::MusicType_GamingBg : CPlaySound::MusicType_GameBg);
    }
}

// Raises or lowers the layout's parent along with the panel, so the panel's order also counts
// among the parent's siblings.
void CSetMod::SetUIVisible(bool visible) {
    engine::Widget* panel = pPanel.get();
    if (!panel) return;
    const int z = visible ? kShownZOrder : kHiddenZOrder;
    if (engine::Widget* layout = pRootLayout.get(); layout && layout->parent()) layout->parent()->setLocalZOrder(z);
    panel->setLocalZOrder(z);
    engine::Widget* picture = pImageSetting.get();
    // Cancels a hide that is still waiting; otherwise a panel reopened within 0.2 s would vanish
    // again.
    panel->stopAllActions();
    if (visible) {
        panel->setVisible(true);
        CUIActionEffect::PlayPopupAction(CUIActionEffect::PopState_Show, picture, {});
    } else {
        CUIActionEffect::PlayPopupAction(CUIActionEffect::PopState_Hide, picture, {});
        // The panel stays visible for as long as the delay lasts, which leaves time for the
        // picture's closing effect.
        panel->runAction(engine::Sequence::create({engine::DelayTime::create(kSlideSeconds), engine::Hide::create()}));
    }
}

// Still true during the 0.2 s between a hide request and the actual hiding.
bool CSetMod::GetUIIsVisible() const {
    const engine::Widget* panel = pPanel.get();
    return panel && panel->isVisible();
}

void CSetMod::SetBtnSwitchVisible(bool visible) {
    if (engine::Widget* button = pSwitchAcc.get()) button->setVisible(visible);
}

void CSetMod::SetLayZorder(int z) {
    if (engine::Widget* panel = pPanel.get()) panel->setLocalZOrder(z);
}
