/*
 * Runs a settings panel with two on/off switches whose state lives in the engine's settings, not
 * in this class. A tap reads the stored value, writes its opposite and then has ShowSwitch bring
 * the pictures and the knob into line. The layer does not move itself: ReturnToRoot slides the
 * parent page, which contains the panel, and hides the panel once the slide is over. The m_current
 * flag tells the owner whether the panel still counts as open.
 */
#include "hall/more/set_control_layer.h"

#include "core/sound/audio_play.h"
#include "core/sound/sound_switches.h"
#include "engine/actions/actions.h"
#include "engine/io/settings.h"
#include "engine/scene/director.h"
#include "engine/ui/widget.h"
#include "hall/pages/page_kit.h"

namespace {
// Marks the knob's slide, so that ShowSwitch can stop that one action and leave others on the knob
// alone.
constexpr int kKnobTag = 0x5E7;
}

CSetControlLayer* CSetControlLayer::CreateSetControlLayer(engine::Widget* parent) {
    auto* layer = engine::make<CSetControlLayer>();
    return layer->init(parent) ? layer : nullptr;
}

bool CSetControlLayer::FindSwitch(engine::Widget* panel, const char* name, const char* offName, const char* onName,
                                  const char* knobName, Switch& out) {
    auto* row = panel->childByName<engine::Widget>(name);
    if (row == nullptr) return false;
    auto* off = row->childByName<engine::Widget>(offName);
    auto* on = row->childByName<engine::Widget>(onName);
    auto* knob = row->childByName<engine::Widget>(knobName);
    if (off == nullptr || on == nullptr || knob == nullptr) return false;
    // Written only once all the widgets are found, so a failed search leaves the switch as it was.
    out.off = off;
    out.on = on;
    out.knob = knob;
    // The layout must place the knob at its off position, because the on position is computed from
    // this one.
    out.knobOff = knob->position();
    return true;
}

bool CSetControlLayer::init(engine::Widget* parent) {
    if (parent == nullptr) return false;
    auto* panel = parent->childByName<engine::Widget>("Panel_ConcreteSetting");
    if (panel == nullptr || panel->findByName("Button_Back") == nullptr) return false;
    if (!FindSwitch(panel, "Panel_Music", "Image_MusicStateOff", "Image_MusicStateOn", "Button_SwitchMusic", m_music) ||
        !FindSwitch(panel, "Panel_Effect", "Image_EffectStateOff", "Image_EffectStateOn", "Button_SwitchEffect",
                    m_effect))
        return false;
    m_parent = parent;
    m_panel = panel;
    // A first value; the owner can replace it through SetRestPosition.
    m_rest = parent->position();
    panel->setVisible(false);
    pages::onTap(panel, "Button_Back", [this] { CallBtnBack(); });
    // Wiring starts after the last check that can fail, so a rejected layout keeps no callback
    // into this object. The two config calls need the knob positions that FindSwitch stored.
    WireSwitch(m_music, &CSetControlLayer::CallBtnMusic);
    WireSwitch(m_effect, &CSetControlLayer::CallBtnEffect);
    InitMusicConfig();
    InitEffectConfig();
    return true;
}

void CSetControlLayer::WireSwitch(Switch& state, void (CSetControlLayer::*toggle)()) {
    // The click comes before the toggle, so switching effects off still clicks and switching them on does not.
    for (const auto& part : {state.off, state.on, state.knob})
        pages::onTap(part.get(), [this, toggle] { (this->*toggle)(); });
}

void CSetControlLayer::ShowSwitch(Switch& state, bool on, bool animated) {
    if (engine::Widget* picture = state.on.get()) picture->setVisible(on);
    if (engine::Widget* picture = state.off.get()) picture->setVisible(!on);
    engine::Widget* knob = state.knob.get();
    if (knob == nullptr) return;
    // With an off place of x = 20 the knob goes to 20 + 101 = 121 for on and back to 20 for off.
    const engine::Vec2 target = state.knobOff + engine::Vec2{on ? kKnobTravel : 0, 0};
    // To a fixed place rather than by a step: taps faster than the knob moves still leave it where it belongs.
    knob->stopActionByTag(kKnobTag);
    if (!animated) {
        knob->setPosition(target);
        return;
    }
    engine::Action* move = engine::MoveTo::create(kKnobSeconds, target);
    move->setTag(kKnobTag);
    knob->runAction(move);
}

void CSetControlLayer::InitMusicConfig() {
    // A switch that was never stored counts as on. CallBtnMusic reads with the same default, so
    // the first tap turns off what is shown as on.
    ShowSwitch(m_music, engine::Settings::instance().getBool(sound::kHallMusicSwitch, true), false);
}

void CSetControlLayer::InitEffectConfig() {
    ShowSwitch(m_effect, engine::Settings::instance().getBool(sound::kEffectSwitch, true), false);
}

void CSetControlLayer::CallBtnMusic() {
    engine::Settings& settings = engine::Settings::instance();
    const bool on = !settings.getBool(sound::kHallMusicSwitch, true);
    settings.setBool(sound::kHallMusicSwitch, on);
    // Only the hall switch is read; the second key is overwritten to match it, whatever it held
    // before.
    settings.setBool(sound::kMusicSwitch, on);
    ShowSwitch(m_music, on, true);
    if (on) {
        CAudioPlay::PlayMusic(CAudioPlay::MusicType_Hall);
    } else {
        CAudioPlay::PauseAllMusic();
    }
}

void CSetControlLayer::CallBtnEffect() {
    engine::Settings& settings = engine::Settings::instance();
    const bool on = !settings.getBool(sound::kEffectSwitch, true);
    settings.setBool(sound::kEffectSwitch, on);
    ShowSwitch(m_effect, on, true);
}

void CSetControlLayer::CallBtnBack() {
    ReturnToRoot();
}

void CSetControlLayer::SetLayVisible(bool visible) {
    // Changed even when the panel widget is gone, so IsCurr follows the last request and not the
    // widget.
    m_current = visible;
    if (engine::Widget* panel = m_panel.get()) panel->setVisible(visible);
}

void CSetControlLayer::ReturnToRoot() {
    const engine::Weak<CSetControlLayer> self(this);
    // The panel stays visible and current during the slide, so it is seen moving out. The action
    // runs on the parent and may outlast this layer, hence the weak handle. With the parent gone
    // slideTo does nothing, and the callback does not run.
    pages::slideTo(m_parent.get(), m_rest, kSlideSeconds, [self] {
        if (CSetControlLayer* layer = self.get()) layer->SetLayVisible(false);
    });
}
