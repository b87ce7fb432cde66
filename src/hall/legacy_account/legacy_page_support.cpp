#include "hall/legacy_account/legacy_page_support.h"

#include "core/game_app.h"
#include "core/popups/popup_box.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget.h"
#include "hall/input/input_limit.h"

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

void limitTyping(engine::TextField* box, std::shared_ptr<const CInputLimit> limit) {
    if (box == nullptr || !limit) return;
    box->setEventCallback([limit = std::move(limit)](engine::TextField* typed, engine::TextFieldEvent event) {
        if (event != engine::TextFieldEvent::Inserted) return;
        const std::string kept = limit->InputLimitDigitAndLetter(typed->string());
        if (kept != typed->string()) typed->setString(kept);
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
