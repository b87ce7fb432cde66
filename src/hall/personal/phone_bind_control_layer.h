/// The phone-binding page of the personal centre: binds a mobile number with a text-message code, removes the
/// binding with a code sent to the bound number, and switches logging in with the bound phone on or off. It only
/// starts the phone logic's chains and shows their answers; the code button counts down a minute after a code
/// went out.
#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "hall/pages/page_kit.h"

namespace engine {
class EditBox;
class Widget;
}  // namespace engine

class CIndividualControlLayer;

class CPhoneBindControlLayer : public engine::Layer {
public:
    static constexpr int kCountdownSeconds = 60;
    static constexpr std::size_t kPhoneLength = 11;
    static constexpr std::size_t kCodeLength = 6;
    static constexpr const char* kCountdownKey = "validCodeCountdown";

    /// Null without "Panel_Bangding".
    static CPhoneBindControlLayer* CreateControlMediator(engine::Widget* layout, CIndividualControlLayer* owner);

    void SetLayVisible(bool visible);
    void FillDataToUI();
    void ListenEvent();
    void RemoveEventListeners();
    void OnBtnValidCode();
    void OnBtnBind();
    void OnBtnUnbind();
    void OnPhoneLoginCheckChanged(bool selected);
    void OnBtnValidCodeTimer(float dt);

    int countdown() const { return m_countdown; }

    void onEnter() override;
    void onExit() override;

private:
    bool init(engine::Widget* layout, CIndividualControlLayer* owner);
    std::string phoneText() const;
    void OnResult(std::span<const pages::ResultText> table, const void* payload);

    engine::Weak<engine::Widget> m_layout;
    engine::Weak<engine::Widget> m_panel;
    engine::Weak<CIndividualControlLayer> m_owner;
    pages::HubListeners m_listeners;
    int m_countdown = 0;
    engine::Weak<engine::EditBox> m_phone;
    engine::Weak<engine::EditBox> m_code;
};
