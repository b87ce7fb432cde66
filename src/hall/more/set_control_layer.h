/// The hall's settings panel on the more page: two switches, hall music and sound effects, each stored at once and
/// shown by its pictures and a knob that slides between its off and on places. The panel lies beside the more
/// page's list and slides in with it; its back button and the back key slide it out again.
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/scene/scene.h"

namespace engine {
class Widget;
}

class CSetControlLayer : public engine::Layer {
public:
    static constexpr float kKnobTravel = 101;
    static constexpr float kKnobSeconds = 0.2f;
    static constexpr float kSlideSeconds = 0.2f;

    /// Null when the parent lacks the panel, its back button or a switch's three widgets.
    static CSetControlLayer* CreateSetControlLayer(engine::Widget* parent);

    void SetLayVisible(bool visible);
    bool IsCurr() const { return m_current; }
    /// Slides the more page back to its list, then hides the panel.
    void ReturnToRoot();
    void CallBtnMusic();
    void CallBtnEffect();
    void CallBtnBack();
    void InitMusicConfig();
    void InitEffectConfig();

    /// Where the more page rests while its list shows; the slides start and end there.
    void SetRestPosition(engine::Vec2 rest) { m_rest = rest; }

private:
    struct Switch {
        engine::Weak<engine::Widget> off;
        engine::Weak<engine::Widget> on;
        engine::Weak<engine::Widget> knob;
        engine::Vec2 knobOff;
    };

    bool init(engine::Widget* parent);
    static bool FindSwitch(engine::Widget* panel, const char* name, const char* offName, const char* onName,
                           const char* knobName, Switch& out);
    static void ShowSwitch(Switch& state, bool on, bool animated);
    void WireSwitch(Switch& state, void (CSetControlLayer::*toggle)());

    engine::Weak<engine::Widget> m_parent;
    engine::Weak<engine::Widget> m_panel;
    Switch m_music;
    Switch m_effect;
    engine::Vec2 m_rest;
    bool m_current = false;
};
