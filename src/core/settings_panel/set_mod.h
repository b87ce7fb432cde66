/// The settings panel of the lobby, room and table scenes: switches for sound effects, music, one-tap discard
/// and vibration, each writing its key to the settings store, with a switch-account and a close button.
///
/// The panel's widgets belong to the layout of the scene that shows it; each such scene wires the panel with
/// `InitUI` when it builds its layout. The singleton outlives those scenes and holds every widget weakly, so a
/// scene that is gone leaves it inert until the next scene wires it again.
#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/ui/widget.h"

class CSetMod {
public:
    enum Switch { Switch_Effect = 0, Switch_Music, Switch_Click, Switch_Shock, Switch_Chat, kSwitchCount };

    static constexpr int kPanelZOrder = 195;
    static constexpr int kShownZOrder = 2002;
    static constexpr int kHiddenZOrder = 190;
    static constexpr float kSlideSeconds = 0.2f;

    static CSetMod& GetInst();

    void InitUI(engine::Widget* layout);
    void ReadUserConfig();
    void SetUIVisible(bool visible);
    bool GetUIIsVisible() const;
    void SetBtnSwitchVisible(bool visible);
    void SetLayZorder(int z);

    void InitEffectUI() { InitSwitch(Switch_Effect); }
    void InitMusicUI() { InitSwitch(Switch_Music); }
    void InitClickWayUI() { InitSwitch(Switch_Click); }
    void InitShockUI() { InitSwitch(Switch_Shock); }
    /// The chat switch has its handlers, but no scene wires it.
    void InitShieldingChat() { InitSwitch(Switch_Chat); }

    void CallBtnEffect() { Toggle(Switch_Effect); }
    void CallBtnMusic() { Toggle(Switch_Music); }
    void CallBtnClickWay() { Toggle(Switch_Click); }
    void CallBtnShock() { Toggle(Switch_Shock); }
    void CallBtnChat() { Toggle(Switch_Chat); }
    void CallLaySettingUI() { SetUIVisible(false); }

    void ReadEffectConfig() { ShowStored(Switch_Effect); }
    void ReadMusicConfig() { ShowStored(Switch_Music); }
    void ReadClickWayConfig() { ShowStored(Switch_Click); }
    void ReadShockConfig() { ShowStored(Switch_Shock); }
    void ReadChatConfig() { ShowStored(Switch_Chat); }

    /// The knob's place when the switch is off.
    engine::Vec2 KnobHome(Switch which) const { return switches_[which].home; }

private:
    struct SwitchWidgets {
        engine::Weak<engine::Widget> on;
        engine::Weak<engine::Widget> off;
        engine::Weak<engine::Widget> knob;
        engine::Vec2 home;
        bool complete() const { return on && off && knob; }
    };

    CSetMod() = default;
    void InitSettingButtons();
    void InitSwitch(Switch which);
    void ShowStored(Switch which);
    void Toggle(Switch which);
    float KnobTravel(const SwitchWidgets& widgets) const;

    engine::Weak<engine::Widget> pRootLayout;
    engine::Weak<engine::Widget> pPanel;
    engine::Weak<engine::Widget> pImageSetting;
    engine::Weak<engine::Widget> pSwitchAcc;
    std::array<SwitchWidgets, kSwitchCount> switches_;
};
