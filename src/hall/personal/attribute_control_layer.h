/// The profile page of the personal centre: the head picture, nickname, gender and both balances, a chooser of
/// the ten head pictures, the gender as a radio pair, and the nickname saved from its edit box. Every change goes
/// out as one profile request carrying gender, head and nickname together; the page shows the server's answer.
#pragma once

#include <cstdint>

#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "hall/pages/page_kit.h"
#include "protocol/lobby_records.h"

namespace engine {
class EditBox;
class ImageView;
class Widget;
}  // namespace engine

class CIndividualControlLayer;

class CAttributeControlLayer : public engine::Layer {
public:
    static constexpr int kHeadCount = 10;
    static constexpr int kHeadTagBase = 71000;
    static constexpr int kMarkTagBase = 72000;
    static constexpr int kMarkTagOffset = kMarkTagBase - kHeadTagBase;
    static constexpr int kMarkZOrder = 4;
    static constexpr float kMarkDrop = -20;
    static constexpr std::size_t kNicknameMinBytes = 6;
    static constexpr std::size_t kNicknameMaxBytes = 16;

    /// Null without "Panel_Attribute", or when the chooser lacks its selection mark or "Button_Accept".
    static CAttributeControlLayer* CreateControlMediator(engine::Widget* layout, CIndividualControlLayer* owner);

    void FillDataToUI(const Varnesk::stLobbyUser& user);
    void SetLayVisible(bool visible);
    void CloseIME();

    short chosenHead() const { return m_chosenHead; }

    void onEnter() override;
    void onExit() override;

private:
    bool init(engine::Widget* layout, CIndividualControlLayer* owner);
    bool InitChooser();
    void OpenChooser();
    void OnHeadPicked(int index);
    void OnAccept();
    bool OnGenderChanged();
    void OnSaveNickname();
    void OnReply(const void* payload);
    void Refill();

    engine::Weak<CIndividualControlLayer> m_owner;
    engine::Weak<engine::Widget> m_layout;
    engine::Weak<engine::Widget> m_panel;
    engine::Weak<engine::Widget> m_chooser;
    engine::Weak<engine::ImageView> m_headFrame;
    engine::Weak<engine::Widget> m_shownMark;
    engine::Weak<engine::EditBox> m_nickname;
    pages::RadioPair m_gender;
    pages::KeyboardNudge m_nudge;
    pages::HubListeners m_listeners;
    short m_chosenHead = 0;
};
