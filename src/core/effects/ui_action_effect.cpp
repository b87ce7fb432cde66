#include "core/effects/ui_action_effect.h"

#include <string_view>
#include <utility>

#include "core/support/visible_rect.h"
#include "engine/actions/actions.h"
#include "engine/base/object.h"
#include "engine/scene/node.h"
#include "engine/ui/widget.h"

namespace {

constexpr float kPopSeconds = 0.2f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kToastHoldSeconds = 3.0f;
constexpr float kGhostScale = 1.3f;
constexpr std::uint8_t kGhostOpacity = 40;
constexpr int kPressedButtonZ = 10;
constexpr float kRankListSeconds = 0.5f;
constexpr float kRankListEaseRate = 2.0f;
constexpr engine::Vec2 kRankListLow{280, 440};
constexpr engine::Vec2 kRankListHigh{280, 640};
constexpr std::string_view kRankListDownButton = "Button_challenge_ranklist_down";
constexpr float kSwingSeconds = 2.0f;
constexpr float kSwingDegrees = 40.0f;
// Marks the slide of the auto-play panel, so that a stopped slide is told from a running one.
constexpr int kTrustSlideTag = 0x7125;

std::function<int()>& biasSource() {
    static std::function<int()> source;
    return source;
}

int horizontalBias() {
    const std::function<int()>& source = biasSource();
    return source ? source() : 0;
}

engine::Weak<engine::Node>& slidingNode() {
    static engine::Weak<engine::Node> node;
    return node;
}

/// True while a slide really runs: its node lives and still carries the slide.
bool slideRuns() {
    engine::Node* node = slidingNode().get();
    return node != nullptr && node->actionByTag(kTrustSlideTag) != nullptr;
}

engine::Action* popIn() {
    return engine::Spawn::create({engine::ScaleTo::create(kPopSeconds, 1), engine::FadeIn::create(kPopSeconds)});
}

engine::Action* popOut() {
    return engine::Spawn::create({engine::ScaleTo::create(kPopSeconds, 0), engine::FadeOut::create(kPopSeconds)});
}

/// Hides the node's parent when run; the parent is looked up then, and nothing happens once the node is gone.
engine::Action* hideParentOf(engine::Node* node) {
    engine::Weak<engine::Node> weak(node);
    return engine::CallFunc::create([weak] {
        if (engine::Node* n = weak.get(); n != nullptr && n->parent() != nullptr) n->parent()->setVisible(false);
    });
}

void hideFromNothing(engine::Node* node) {
    node->setScale(0);
    node->setOpacity(0);
}

}  // namespace

bool CUIActionEffect::_bActionRunning = false;

void CUIActionEffect::SetHorizontalBiasSource(std::function<int()> source) {
    biasSource() = std::move(source);
}

void CUIActionEffect::PlayPopupAction(ePopState state, engine::Node* node, engine::Vec2 position) {
    (void)position;
    if (node == nullptr) return;
    node->stopAllActions();
    if (state == PopState_Hide) {
        node->runAction(engine::Sequence::create({popOut(), engine::Hide::create()}));
        return;
    }
    hideFromNothing(node);
    node->setVisible(true);
    node->runAction(popIn());
}

void CUIActionEffect::PlayTrustRoofAction(ePopState state, engine::Node* node, engine::Vec2 position) {
    (void)state;
    (void)position;
    if (node == nullptr) return;
    if (_bActionRunning && slideRuns()) return;
    _bActionRunning = true;
    slidingNode() = engine::Weak<engine::Node>(node);
    node->stopAllActions();

    const engine::Vec2 bias(static_cast<float>(horizontalBias()), 0);
    engine::Action* done = engine::CallFunc::create([] { _bActionRunning = false; });
    engine::Action* slide = nullptr;
    if (node->isVisible()) {
        slide = engine::Sequence::create(
            {engine::MoveTo::create(kSlideSeconds, VisibleRect::rightBottom() - bias), engine::Hide::create(), done});
    } else {
        node->setVisible(true);
        slide = engine::Sequence::create({engine::MoveTo::create(kSlideSeconds, engine::Vec2() - bias), done});
    }
    slide->setTag(kTrustSlideTag);
    node->runAction(slide);
}

void CUIActionEffect::PlayPressBtnAction(engine::Widget* button, bool hideAfter) {
    if (button == nullptr || button->parent() == nullptr) return;
    button->stopAllActions();
    engine::Widget* ghost = button->clone();
    if (ghost == nullptr) return;
    ghost->setOpacity(kGhostOpacity);
    button->parent()->addChild(ghost, button->localZOrder() + 1);
    button->setLocalZOrder(kPressedButtonZ);

    engine::Weak<engine::Widget> weak(button);
    ghost->runAction(engine::Sequence::create({engine::ScaleTo::create(kPopSeconds, kGhostScale),
                                               engine::CallFunc::create([weak, hideAfter] {
                                                   if (engine::Widget* b = weak.get(); b != nullptr && hideAfter)
                                                       b->setVisible(false);
                                               }),
                                               engine::RemoveSelf::create()}));
}

void CUIActionEffect::PlayFinsihTask(ePopState state, engine::Node* node) {
    if (node == nullptr || node->parent() == nullptr) return;
    node->stopAllActions();
    if (state == PopState_Hide) {
        node->runAction(engine::Sequence::create({popOut(), engine::Hide::create(), hideParentOf(node)}));
        return;
    }
    node->parent()->setVisible(true);
    node->setVisible(true);
    hideFromNothing(node);
    node->runAction(engine::Sequence::create(
        {popIn(), engine::DelayTime::create(kToastHoldSeconds), popOut(), engine::Hide::create(), hideParentOf(node)}));
}

void CUIActionEffect::PlayRankListAction(engine::Node* node, engine::Node* button) {
    if (node == nullptr) return;
    node->stopAllActions();
    const bool down = button != nullptr && button->name() == kRankListDownButton;
    node->runAction(engine::EaseIn::create(
        engine::MoveTo::create(kRankListSeconds, down ? kRankListLow : kRankListHigh), kRankListEaseRate));
    if (button != nullptr) button->setVisible(false);
}

void CUIActionEffect::PlaySwingAction(engine::Node* node, bool stop) {
    if (node == nullptr) return;
    node->stopAllActions();
    if (stop) return;
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateBy::create(kSwingSeconds, kSwingDegrees),
                                  engine::RotateBy::create(kSwingSeconds, -kSwingDegrees)})));
}
