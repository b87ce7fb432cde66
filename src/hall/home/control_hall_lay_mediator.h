/// Runs the hall layout: the row of four tabs, the player's info strip on the game tab, the benefit button with
/// its first-time tips animation, and the back key. Exactly one tab is current; its box is selected and cannot be
/// pressed, and only its page is shown. The mediator lives with the hall layout it was made on; its hub listeners
/// exist only while it is in the running scene.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/scene/scene.h"

namespace engine {
class AtlasText;
class Button;
class CheckBox;
class ImageView;
class Text;
class Widget;
}  // namespace engine

class CBenefitCenterUI;
class CGameListControlLayer;
class CMoreControlLayer;
class CShopControlLayer;
class CIndividualControlLayer;

class CControlHallLayMediator : public engine::Layer {
public:
    enum eLayerToJump { LayerToJump_InvitingRecord = 0 };
    enum eTab { Tab_GameList = 0, Tab_Shop = 1, Tab_Individual = 2, Tab_More = 3, Tab_Count = 4 };

    static constexpr int kMenuZOrder = 5;
    /// The settings key, followed by the user id, that is true once the tips have been shown to that user.
    static constexpr const char* kTipsShownKeyPrefix = "benefitTipShown_";

    /// Null when the layout lacks the tab menu or the info strip.
    static CControlHallLayMediator* CreateControlMediator(engine::Widget* layout);

    virtual std::string getcanvasRes() const { return canvasRes; }
    virtual void setcanvasRes(std::string value) { canvasRes = std::move(value); }

    /// Shows a tab (0 to 3); anything else is ignored.
    void SwitchLayer(int tab);
    void JumpToUI(eLayerToJump target);
    void GoToIndividualAndSePsw();
    void SwitchToPhoneBind();

    void FillDataToUI();
    void OnKeyEscape();
    void ShowBenefitTips();
    void HideBenefitTips();
    void BackGroundFadeDown();
    void StartSpotAnim();
    void StartBtnScaleAnim();
    void SetBenefitTipsShown();

    int currentTab() const { return m_curTab; }
    CGameListControlLayer* gameListPage() const { return m_gameList.get(); }
    CShopControlLayer* shopPage() const { return m_shop.get(); }
    CMoreControlLayer* morePage() const { return m_more.get(); }
    CIndividualControlLayer* individualPage() const { return m_individual.get(); }
    CBenefitCenterUI* benefitCentre() const { return m_benefit.get(); }

    void onEnter() override;
    void onExit() override;

private:
    bool init(engine::Widget* layout);
    bool InitTabMenu();
    bool InitInfoUI();
    void InitTipsLayer();
    void ListenEvent();
    void RemoveListenEvent();
    void CallCheckMenu(engine::CheckBox* sender);
    void OnBenefitButton();
    void ShowPage(int tab, bool visible);

    std::string canvasRes;
    engine::Weak<engine::Widget> m_layout;
    engine::Weak<engine::Widget> m_menu;
    engine::Ref<CGameListControlLayer> m_gameList;
    engine::Ref<CShopControlLayer> m_shop;
    engine::Ref<CMoreControlLayer> m_more;
    engine::Ref<CIndividualControlLayer> m_individual;
    engine::Ref<CBenefitCenterUI> m_benefit;
    engine::Weak<engine::Text> m_name;
    engine::Weak<engine::AtlasText> m_gold;
    engine::Weak<engine::ImageView> m_icon;
    engine::Weak<engine::Button> m_vip;
    std::array<engine::Weak<engine::CheckBox>, Tab_Count> m_tabBoxes;
    std::set<std::uint64_t> m_handles;
    int m_curTab = Tab_GameList;
    engine::Weak<engine::Widget> m_tips;
};
