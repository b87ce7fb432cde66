#include "hall/pages/page_kit.h"

#include <string>

#include "core/popups/popup_box.h"
#include "core/sound/audio_play.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/check_box.h"
#include "engine/ui/widget.h"

namespace pages {

namespace {
constexpr int kSlideTag = 0x5149;
}

void OnTap(engine::Widget* widget, std::function<void()> action) {
    if (widget == nullptr) return;
    widget->setTouchEnabled(true);
    widget->setClickCallback([action = std::move(action)](engine::Widget*) {
        CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
        action();
    });
}

bool OnTap(engine::Widget* root, std::string_view name, std::function<void()> action) {
    engine::Widget* widget = root != nullptr ? root->findByName(name) : nullptr;
    if (widget == nullptr) return false;
    OnTap(widget, std::move(action));
    return true;
}

void ShowMessage(std::string_view key) {
    PopupLayer::CreatePopupLayerOneBtn(engine::Director::instance().runningScene(),
                                       CGameMsgBoxString::GetContent("msgTitle"),
                                       CGameMsgBoxString::GetContent(std::string(key)), 0, 0);
}

const char* ResultKey(std::span<const ResultText> table, std::int32_t result) {
    for (const ResultText& entry : table)
        if (entry.result == result) return entry.key;
    return nullptr;
}

bool ShowResult(std::span<const ResultText> table, std::int32_t result, const char* fallback) {
    const char* key = ResultKey(table, result);
    if (key == nullptr) key = fallback;
    if (key == nullptr) return false;
    ShowMessage(key);
    return true;
}

void RadioPair(engine::CheckBox* first, engine::CheckBox* second, std::function<void(int)> onPick) {
    if (first == nullptr || second == nullptr) return;
    const engine::Weak<engine::CheckBox> one(first);
    const engine::Weak<engine::CheckBox> two(second);
    auto pick = [one, two, onPick = std::move(onPick)](int which) {
        CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
        if (engine::CheckBox* box = one.get()) box->setSelected(which == 0);
        if (engine::CheckBox* box = two.get()) box->setSelected(which == 1);
        if (onPick) onPick(which);
    };
    first->setSelectCallback([pick](engine::CheckBox*, bool) { pick(0); });
    second->setSelectCallback([pick](engine::CheckBox*, bool) { pick(1); });
}

void SlideTo(engine::Node* node, engine::Vec2 target, float seconds, std::function<void()> done) {
    if (node == nullptr) return;
    node->stopActionByTag(kSlideTag);
    if (seconds <= 0) {
        node->setPosition(target);
        if (done) done();
        return;
    }
    std::vector<engine::Action*> steps{engine::MoveTo::create(seconds, target)};
    if (done) steps.push_back(engine::CallFunc::create(std::move(done)));
    engine::Action* slide = engine::Sequence::create(steps);
    slide->setTag(kSlideTag);
    node->runAction(slide);
}

}  // namespace pages
