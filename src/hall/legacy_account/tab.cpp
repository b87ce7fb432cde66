#include "hall/legacy_account/tab.h"

#include "core/game_app.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "hall/legacy_account/legacy_page_support.h"

namespace {
constexpr const char* kHeadPanel = "Panel_Head";
constexpr const char* kBackButton = "Button_Info_back";
constexpr const char* kHeadBg = "Image_HeadBg";
constexpr std::array<const char*, 3> kTabButtons = {"Button_wodexinxi", "Button_safer", "Button_erjimima"};
// Above every page of the screen, below the popups.
constexpr int kMessageBoxZOrder = 100;
}  // namespace

std::shared_ptr<CTab> CTab::Create(engine::Widget* layout) {
    auto tab = std::make_shared<CTab>();
    return tab->SeekChildrenFromRootLayout(layout) ? tab : nullptr;
}

bool CTab::SeekChildrenFromRootLayout(engine::Widget* layout) {
    engine::Widget* head = layout ? layout->findByName(kHeadPanel) : nullptr;
    if (head == nullptr) return false;
    head_ = head;
    head->setVisible(true);
    headBg_ = head->findByName(kHeadBg);
    std::weak_ptr<void> self = weak_from_this();
    legacy_account::onTap(head, kBackButton, self, [] { CGameApp::Inst()->EnterLobby(); });
    for (std::size_t i = 0; i < kTabButtons.size(); ++i) {
        const auto page = static_cast<Page>(i);
        tabs_[i] = legacy_account::onTap(head, kTabButtons[i], self, [this, page] { CallBtnHeadSelect(page); });
    }
    InitMessageBox(layout);
    MarkTab(Page_Info);
    return true;
}

void CTab::SetLayoutVisible(bool visible) {
    if (engine::Widget* head = head_.get()) head->setVisible(visible);
}

void CTab::ShowOnly(Page page) {
    CGameApp& game = *CGameApp::Inst();
    for (std::size_t i = 0; i < kPageKeys.size(); ++i) {
        const std::shared_ptr<CLoadUIInter>& each = game.GetInfoPointer(kPageKeys[i]);
        if (!each) continue;
        each->CloseIME();
        each->SetLayoutVisible(i == static_cast<std::size_t>(page));
    }
}

void CTab::ReleasePages() {
    CGameApp& game = *CGameApp::Inst();
    for (const char* key : kPageKeys)
        game.GetInfoPointer(key).reset();
}

void CTab::CallBtnHeadSelect(Page page) {
    CGameApp& game = *CGameApp::Inst();
    if ((page == Page_Safer || page == Page_SecPwd) && game.getbGuest()) {
        legacy_account::showClue("strGuestForbidSafer");
        return;
    }
    current_ = page;
    MarkTab(page);
    ShowOnly(page);
    if (const std::shared_ptr<CLoadUIInter>& shown = game.GetInfoPointer(kPageKeys[page])) {
        shown->ClearPageInputData();
        shown->UpdatePageData();
    }
    if (page == Page_Safer) {
        // The page fills itself again when the fresh data comes.
        legacy_account::busy(true);
        game.SendGainSaferReq();
    }
    if (page == Page_SecPwd && !privacyShown_) {
        privacyShown_ = true;
        if (engine::Widget* box = messageBox_.get()) box->setVisible(true);
    }
}

void CTab::MarkTab(Page page) {
    // The renewal page sits under the strong-box tab.
    const auto marked = static_cast<std::size_t>(page == Page_Renewal ? Page_Safer : page);
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        if (engine::Widget* tab = tabs_[i].get()) tab->setBright(i == marked);
}

void CTab::InitMessageBox(engine::Widget* layout) {
    engine::Widget* box = engine::LayoutLoader::load(kMessageBoxLayout);
    if (box == nullptr || layout == nullptr) return;
    box->setVisible(false);
    layout->addChild(box, kMessageBoxZOrder);
    messageBox_ = box;
    if (auto* content = box->findByName<engine::Text>("Label_Content"))
        content->setString(CGameApp::Inst()->GetClue("strPrivacy"));
    std::weak_ptr<void> self = weak_from_this();
    legacy_account::onTap(box, "Button_OK", self, [this] {
        if (engine::Widget* shown = messageBox_.get()) shown->setVisible(false);
    });
    legacy_account::onTap(box, "Button_Cancel", self, [this] {
        if (engine::Widget* shown = messageBox_.get()) shown->setVisible(false);
        CallBtnHeadSelect(Page_Info);
    });
}
