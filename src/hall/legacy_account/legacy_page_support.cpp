#include "hall/legacy_account/legacy_page_support.h"

#include "core/game_app.h"
#include "core/popups/popup_box.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"

namespace legacy_account {

namespace {
// The box takes its size from its own layout.
constexpr float kBoxSizeUnused = 0;
}  // namespace

engine::Widget* onTap(engine::Widget* root, std::string_view name, std::weak_ptr<void> owner,
                      std::function<void()> action) {
    return pages::onTap(root, name, [owner = std::move(owner), action = std::move(action)] {
        if (!owner.expired()) action();
    });
}

void showClue(const std::string& key) {
    CGameApp& game = *CGameApp::Inst();
    PopupLayer::CreatePopupLayerOneBtn(engine::Director::instance().runningScene(), game.GetClueTitle(),
                                       game.GetClue(key), kBoxSizeUnused, kBoxSizeUnused);
}

void busy(bool on) {
    CGameApp::Inst()->ShowHoldOn(nullptr, on);
}

}  // namespace legacy_account
