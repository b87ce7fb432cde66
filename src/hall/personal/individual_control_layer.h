/// The personal-centre tab of the hall: a root page that sums up the account (head, nickname, id, both
/// currencies, VIP, strong box, second password, bound phone) and six sub-pages that it slides in from the right.
/// The container stands at 0 on the root page and one page width to the left on any sub-page; the root page's
/// buttons stay disabled from the moment a sub-page is chosen until the player is back on the root page.
#pragma once

#include <array>
#include <string>

#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "hall/pages/page_kit.h"
#include "protocol/lobby_records.h"

namespace engine {
class Button;
class Listener;
class Widget;
}  // namespace engine

class CControlHallLayMediator;
class CAttributeControlLayer;
class CCofferControlLayer;
class CInvitingRecordControlLayer;
class CPhoneBindControlLayer;
class CSePswControlLayer;
class CVipControlLayer;

class CIndividualControlLayer : public engine::Layer {
public:
    static constexpr int kContainerZOrder = 5;
    static constexpr float kHeadScale = 0.89f;
    static constexpr const char* kVipSheet = "HallRes/vipIcons.plist";

    /// Null when the hall layout has no "Panel_Individual".
    static CIndividualControlLayer* CreateIndividualControlLayer(engine::Widget* hallRoot,
                                                                 CControlHallLayMediator* mediator);

    /// The head picture of a head number: 1 to 10 have their own, any other shows picture 0.
    static std::string GetHeadIcon(short id);
    /// The VIP mark's frame for a level byte read as signed: an expired level arrives negated.
    static std::string GetVipLeavelIcon(short level);

    void SetLayVisible(bool visible);
    void SwitchToLayer(engine::Widget* page);
    void SwitchToVipUI();
    void SwitchToSePsw();
    void SwitchToPhoneBind();
    void SwitchToInvitingRecordUI();
    void ReturnToRoot();
    /// False on the root page, where the hall takes the back key itself.
    bool OnKeyEscape();
    engine::Widget* GetLayHallRoot() const { return m_hallRoot.get(); }

    void FillDataToUI(const Varnesk::stLobbyUser& user);
    void SetBtnEnable(bool enabled);
    void ResetRootPos();
    void OnBtnClicked(engine::Widget* button);

    engine::Widget* container() const { return m_container.get(); }
    engine::Widget* currentPage() const { return m_currentPage.get(); }
    CCofferControlLayer* cofferPage() const { return m_coffer.get(); }

    void onEnter() override;
    void onExit() override;

private:
    enum Page { Page_Vip, Page_Attribute, Page_SePsw, Page_Coffer, Page_Bangding, Page_InvitingRecord, Page_Count };

    bool init(engine::Widget* hallRoot, CControlHallLayMediator* mediator);
    void RefillRoot();
    engine::Widget* page(Page which) const { return m_pages[which].get(); }
    void ShowBankData();

    engine::Weak<engine::Widget> m_hallRoot;
    engine::Weak<CControlHallLayMediator> m_mediator;
    engine::Weak<engine::Widget> m_container;
    engine::Weak<engine::Widget> m_rootPage;
    engine::Weak<engine::Widget> m_currentPage;
    std::array<engine::Weak<engine::Widget>, Page_Count> m_pages;
    engine::Ref<CVipControlLayer> m_vip;
    engine::Ref<CAttributeControlLayer> m_attribute;
    engine::Ref<CSePswControlLayer> m_sePsw;
    engine::Ref<CCofferControlLayer> m_coffer;
    engine::Ref<CPhoneBindControlLayer> m_phoneBind;
    engine::Ref<CInvitingRecordControlLayer> m_invitingRecord;
    std::array<engine::Weak<engine::Widget>, 7> m_buttons;
    pages::HubListeners m_listeners;
    engine::Weak<engine::Listener> m_blankListener;
    bool m_cofferAsked = false;  // the strong-box button waits for the box data
};
