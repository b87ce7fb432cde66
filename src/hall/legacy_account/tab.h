/// The tab bar of the older account screen: back to the lobby, and the player-information, strong-box and
/// second-password pages, one shown at a time. A guest is refused the strong box and the second password; opening
/// the strong box asks for its data first. The first visit to the second password shows a note on keeping it
/// private, whose cancel button leads back to the player information.
#pragma once

#include <array>
#include <string>

#include "engine/base/object.h"
#include "hall/legacy_account/load_ui_inter.h"

namespace engine {
class Widget;
}  // namespace engine

class CTab : public CLoadUIInter {
public:
    enum Page { Page_Info = 0, Page_Safer = 1, Page_SecPwd = 2, Page_Renewal = 3 };
    /// The keys of the pages in `CGameApp::GetInfoPointer`, by `Page`.
    static constexpr std::array<const char*, 4> kPageKeys = {"pInfo", "pSafer", "pSecPwd", "pRenewal"};
    static constexpr const char* kMessageBoxLayout = "MessageBox/MessageBox";

    /// The tab bar over the layout, or null without "Panel_Head".
    static std::shared_ptr<CTab> Create(engine::Widget* layout);

    bool SeekChildrenFromRootLayout(engine::Widget* layout) override;
    void SetLayoutVisible(bool visible) override;

    /// Shows one page and hides the others (the renewal page counts as part of the strong box).
    void CallBtnHeadSelect(Page page);
    /// Shows the page's key alone, without the checks and requests of a tab.
    static void ShowOnly(Page page);
    /// Drops the four pages; a host calls it when the screen goes, before the hubs do.
    static void ReleasePages();
    void InitMessageBox(engine::Widget* layout);

    Page CurrentPage() const { return current_; }
    engine::Widget* MessageBox() const { return messageBox_.get(); }

private:
    void MarkTab(Page page);

    engine::Weak<engine::Widget> head_;
    engine::Weak<engine::Widget> headBg_;
    std::array<engine::Weak<engine::Widget>, 3> tabs_;
    engine::Weak<engine::Widget> messageBox_;
    bool privacyShown_ = false;
    Page current_ = Page_Info;
};
