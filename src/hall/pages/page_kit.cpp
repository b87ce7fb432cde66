/*
 * Holds the small building blocks that the hall's pages share for taps, messages, number and date
 * text, slides, lists and form input. Most are free functions that take the widget they work on.
 * RadioPair, KeyboardNudge and HubListeners keep state between events, and the first two hand
 * their own address to widget callbacks, so they must stay in place for as long as those widgets
 * can report to them. The slides share one rule: a new slide first stops every action on the node,
 * whatever started it.
 */
#include "hall/pages/page_kit.h"

#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "core/popups/popup_box.h"
#include "core/popups/waitting_layer.h"
#include "core/sound/audio_play.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/actions/actions.h"
#include "engine/render/clipping_node.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_input.h"
#include "engine/ui/widget.h"

namespace pages {

void playClick() {
    CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
}

engine::Widget* onTap(engine::Widget* root, std::string_view name, std::function<void()> action) {
    engine::Widget* widget = root != nullptr ? root->findByName(name) : nullptr;
    if (widget == nullptr) return nullptr;
    onTap(widget, std::move(action));
    return widget;
}

void onTap(engine::Widget* widget, std::function<void()> action) {
    if (widget == nullptr) return;
    widget->setTouchEnabled(true);
    widget->setClickCallback([action = std::move(action)](engine::Widget*) {
        playClick();
        // A button ends the typing: the keyboard goes and a form raised above it comes back down.
        engine::TextInput::blur();
        action();
    });
}

void showText(const std::string& text) {
    // The box goes over the running scene, so the caller needs no node of its own to show it.
    PopupLayer::CreatePopupLayerOneBtn(engine::Director::instance().runningScene(),
                                       CGameMsgBoxString::GetContent("msgTitle"), text, 0, 0);
}

void showMessage(std::string_view key) {
    showText(CGameMsgBoxString::GetContent(std::string(key)));
}

void busy(engine::Node* over, bool on) {
    CHoldOnLayer::GetInst().ShowHoldLayer(over, on);
}

const char* keyFor(std::span<const ResultText> table, std::int64_t result, const char* fallback) {
    // The first matching entry wins, so a result listed twice gives the earlier key.
    for (const ResultText& entry : table)
        if (entry.result == result) return entry.key;
    return fallback;
}

std::string localDate(std::int64_t seconds) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime_r fills the caller's buffer, not a shared one. A time it cannot represent gives an
    // empty string.
    if (localtime_r(&when, &local) == nullptr) return {};
    // tm_year counts from 1900 and tm_mon from 0: 116, 2 and 1 become 2016/03/01.
    return fmt::format("{}/{:02}/{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::int64_t leadingNumber(std::string_view text) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (const char c : text) {
        // Stops at the first character that is not a digit, sign and space included: "12ab" gives
        // 12 and "-5" gives 0.
        if (c < '0' || c > '9') break;
        const int digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. With the value at
        // 922337203685477580, a 7 still fits and gives exactly the maximum, while an 8 lowers the
        // bound to 922337203685477579 and the maximum is returned.
        if (value > (kMax - digit) / 10) return kMax;
        value = value * 10 + digit;
    }
    return value;
}

void slideTo(engine::Node* node, engine::Vec2 place, float seconds) {
    if (node == nullptr) return;
    node->stopAllActions();
    // Even with zero seconds the move is an action here, unlike in the overload with a callback,
    // which sets the position itself.
    node->runAction(engine::MoveTo::create(seconds, place));
}

void slideTo(engine::Node* node, engine::Vec2 place, float seconds, std::function<void()> done) {
    if (node == nullptr) return;
    // This also discards the callback of a slide still running: that one is never called, so a
    // caller must not count on it when another slide may cut in.
    node->stopAllActions();
    if (seconds <= 0) {
        node->setPosition(place);
        // Here the callback runs before slideTo returns, so the caller's state has to be ready by
        // then.
        if (done) done();
        return;
    }
    std::vector<engine::Action*> steps{engine::MoveTo::create(seconds, place)};
    if (done) steps.push_back(engine::CallFunc::create(std::move(done)));
    node->runAction(engine::Sequence::create(steps));
}

std::string textOf(const engine::Weak<engine::EditBox>& box) {
    return box ? box->string() : std::string();
}

engine::EditBox* formBoxOver(engine::Widget* root, std::string_view image, const CUIWidgetFactory::FormBox& form,
                             std::string_view hiddenField) {
    if (root == nullptr) return nullptr;
    if (!hiddenField.empty())
        if (engine::Widget* field = root->findByName(hiddenField)) field->setVisible(false);
    return CUIWidgetFactory::MakeFormEditBox(root->findByName<engine::ImageView>(image), form);
}

void showHead(engine::Widget* frame, const std::string& picture, float scale) {
    constexpr const char* kStencil = "avatar/stencil.png";
    constexpr float kAlphaThreshold = 0.05f;
    constexpr int kUnderFrame = -2;
    constexpr const char* kHeadName = "pageHead";
    if (frame == nullptr) return;
    // Only the head put here before goes: the frame's own picture is one of its children too.
    while (engine::Node* old = frame->childByName(kHeadName))
        frame->removeChild(old);
    engine::Sprite* head = engine::Sprite::create(picture);
    if (head == nullptr) return;
    const engine::Size size = frame->contentSize();
    head->setScale(scale);
    engine::Node* shown = head;
    if (engine::Sprite* stencil = engine::Sprite::create(kStencil)) {
        const engine::Size mask = stencil->contentSize();
        const engine::Size picked = head->contentSize();
        // Fits the stencil to the scaled picture by width: a picture 200 wide at scale 0.5 covers
        // 100, so a stencil 50 wide is scaled by 2. Without a stencil the head is shown unclipped.
        if (mask.width > 0) stencil->setScale(picked.width * scale / mask.width);
        auto* clip = engine::ClippingNode::create(stencil);
        clip->setAlphaThreshold(kAlphaThreshold);
        clip->addChild(head);
        shown = clip;
    }
    shown->setPosition(size.width / 2, size.height / 2);
    // Under the frame's own picture, so that its ring edges the head.
    frame->addChild(shown, kUnderFrame, kHeadName);
}

void fillList(engine::ListView* list, engine::Widget* itemTemplate, std::size_t count,
              const std::function<void(engine::Widget* item, std::size_t index)>& fill) {
    if (list == nullptr || itemTemplate == nullptr) return;
    list->removeAllItems();
    for (std::size_t i = 0; i < count; ++i) {
        engine::Widget* item = itemTemplate->clone();
        // The callback gets a clone that is not in the list yet. It is made visible afterwards, so
        // a hidden template still yields visible rows.
        fill(item, i);
        item->setVisible(true);
        list->pushBackItem(item);
    }
}

void RadioPair::bind(engine::CheckBox* first, engine::CheckBox* second, bool firstSelected, Changed changed) {
    if (first == nullptr || second == nullptr) return;
    first_ = first;
    second_ = second;
    changed_ = std::move(changed);
    // Selected before the callbacks are attached, so the starting state is not reported as a
    // change.
    select(firstSelected);
    for (engine::CheckBox* box : {first, second})
        box->setSelectCallback([this](engine::CheckBox* tapped, bool) { onTapped(tapped); });
}

void RadioPair::select(bool first) {
    if (engine::CheckBox* box = first_.get()) box->setSelected(first);
    if (engine::CheckBox* box = second_.get()) box->setSelected(!first);
}

engine::CheckBox* RadioPair::first() const {
    return first_.get();
}

engine::CheckBox* RadioPair::second() const {
    return second_.get();
}

bool RadioPair::isFirstSelected() const {
    const engine::CheckBox* box = first_.get();
    return box != nullptr && box->isSelected();
}

void RadioPair::onTapped(engine::CheckBox* tapped) {
    playClick();
    // Works out the earlier choice on the footing that the tapped box has already flipped itself.
    // With the first box selected, a tap on the second finds it selected, so wasFirst is true and
    // chosenFirst false: a change. A tap on the first finds it unselected, so both are true, and
    // select puts the mark back.
    const bool wasFirst = tapped == first_.get() ? !tapped->isSelected() : tapped->isSelected();
    const bool chosenFirst = tapped == first_.get();
    select(chosenFirst);
    // A tap on the selected box only keeps it selected: nothing changed, nobody is told.
    if (wasFirst == chosenFirst) return;
    if (changed_ && !changed_(tapped)) select(wasFirst);
}

void KeyboardNudge::setPanel(engine::Widget* panel) {
    panel_ = panel;
    // Call this while the panel is at rest: a raised position stored here would become the place
    // it returns to. A null panel leaves the old place stored.
    if (panel != nullptr) rest_ = panel->position();
}

void KeyboardNudge::watch(engine::TextField* field, bool alwaysRaise,
                          std::function<std::string(const std::string&)> filter) {
    if (field == nullptr) return;
    field->setEventCallback(
        [this, alwaysRaise, filter = std::move(filter)](engine::TextField* sender, engine::TextFieldEvent event) {
            engine::Widget* panel = panel_.get();
            // Worked out at each event, not once at wiring. Without alwaysRaise a visible height
            // of 960 raises the panel and one of 1334 does not.
            const bool raises = alwaysRaise || engine::Director::instance().visibleSize().height < kLowScreenHeight;
            switch (event) {
                case engine::TextFieldEvent::Attached:
                    // Measured from the resting place, so a second attach does not add up: a rest
                    // of y = 100 gives 420 both times.
                    if (raises && panel != nullptr) slideTo(panel, {rest_.x, rest_.y + kKeyboardRise});
                    break;
                case engine::TextFieldEvent::Detached:
                    if (raises && panel != nullptr) slideTo(panel, rest_);
                    break;
                case engine::TextFieldEvent::Inserted:
                    if (filter) {
                        const std::string kept = filter(sender->string());
                        // The text is set again only if the filter changed it.
                        if (kept != sender->string()) sender->setString(kept);
                    }
                    break;
                default: break;
            }
        });
}

void HubListeners::listen(EEvtID id, CMsgRegister::Callback callback) {
    const std::uint64_t handle = CMsgRegister::GetInst()->ListenEvent(id, std::move(callback));
    // A handle of 0 is not kept, so clear has nothing to remove for it.
    if (handle != 0) handles_.insert(handle);
}

void HubListeners::clear() {
    for (const std::uint64_t handle : handles_)
        CMsgRegister::GetInst()->RemoveListen(handle);
    // Emptied so that a second clear, such as the destructor's after an explicit one, removes
    // nothing twice.
    handles_.clear();
}

}  // namespace pages
