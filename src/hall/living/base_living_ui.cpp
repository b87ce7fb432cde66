#include "hall/living/base_living_ui.h"

#include <fmt/format.h>

#include "core/game_app.h"
#include "core/msg_register.h"
#include "core/popups/waitting_layer.h"
#include "core/scenes/switch_scene.h"
#include "core/sound/audio_play.h"
#include "core/support/text_format.h"
#include "core/texts/game_content_string.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "hall/living/base_living.h"
#include "hall/pages/page_kit.h"

namespace {

constexpr int kStateBoxes = 0;
constexpr int kStateBindPhone = 1;
constexpr float kFloatHeight = 15;
constexpr float kFloatStep = 0.35f;
constexpr float kShakeAngle = 30;
constexpr float kShakeStep = 0.05f;
constexpr int kShakesPerRound = 2;
constexpr float kShakePause = 0.5f;
constexpr float kOpenPickedAfter = 1.0f;
constexpr float kRevealOthersAfter = 2.0f;
constexpr float kLightTurnSeconds = 1.5f;

constexpr const char* kClosed = "Button_guan";
constexpr const char* kOpen = "Image_kai";
constexpr const char* kAmount = "AtlasLabel_youxidou";
constexpr const char* kLight = "Image_light";

}  // namespace

CBaseLivingUI* CBaseLivingUI::CreateControlLayer() {
    auto* layer = engine::make<CBaseLivingUI>();
    return layer->Init() ? layer : nullptr;
}

bool CBaseLivingUI::Init() {
    root_ = engine::LayoutLoader::load(kLayoutName);
    if (!root_) return false;
    engine::Widget* panel = root_->findByName("Panel_Dibao");
    if (panel == nullptr) {
        engine::logError("allowance layout '{}' lacks Panel_Dibao", kLayoutName);
        root_.reset();
        return false;
    }
    panel_ = panel;
    panel->setTouchEnabled(true);
    panel->setClickCallback([this](engine::Widget*) { Hide(); });
    if (engine::Widget* closed = root_->findByName(kClosed)) restY = closed->position().y;
    info_ = root_->findByName<engine::Text>("Label_MsgBaseLiving");
    root_->setVisible(false);
    panel->setVisible(false);
    return true;
}

engine::Widget* CBaseLivingUI::Box(int index) const {
    return root_->findByName(fmt::format("Panel_Box{}", index));
}

void CBaseLivingUI::Hide() {
    if (engine::Widget* panel = panel_.get()) panel->setVisible(false);
    root_->setVisible(false);
}

void CBaseLivingUI::SetInfoText(std::int64_t taken, std::int64_t total) {
    if (engine::Text* info = info_.get())
        info->setString(support::formatText(CGameContentString::GetContent("textBaseLivingInfo"), taken, total));
}

void CBaseLivingUI::ShowBaseLivingUI(bool showBoxes) {
    root_->setVisible(true);
    if (engine::Widget* panel = panel_.get()) panel->setVisible(true);
    engine::Widget* boxes = root_->findByName("Panel_Boxes");
    engine::Widget* bind = root_->findByName("Panel_BindPhone");
    if (boxes != nullptr && bind != nullptr) {
        boxes->setVisible(showBoxes);
        bind->setVisible(!showBoxes);
    }
    pickedBox = 0;
    if (showBoxes) {
        const Varnesk::GC_GETBASELIVEING_ACK data = CBaseLiving::Instance()->GetRecentBaseLivingData();
        SetInfoText(data.nTakenTimes, data.nTotalTimes);
        for (int index = 1; index <= kBoxes; ++index) {
            engine::Widget* box = Box(index);
            if (box == nullptr) continue;
            box->setVisible(true);
            if (engine::Widget* closed = box->findByName(kClosed)) {
                closed->stopAllActions();
                closed->setRotation(0);
                closed->setEnabled(true);
                closed->setTag(index);
                closed->setVisible(true);
                closed->setTouchEnabled(true);
                closed->setClickCallback([this](engine::Widget* sender) { OnBoxClicked(sender); });
            }
            for (const char* name : {kOpen, kAmount, kLight}) {
                if (engine::Widget* part = box->findByName(name)) {
                    part->stopAllActions();
                    part->setVisible(false);
                }
            }
        }
        StartFloatAnim();
        return;
    }
    if (bind == nullptr) return;
    if (engine::Widget* button = bind->findByName("Button_bangding")) {
        button->setVisible(true);
        button->setTouchEnabled(true);
        button->setClickCallback([](engine::Widget*) {
            CGameApp::Inst()->QuitRoom();
            CSwitchScene::GetInst().EnterHallGameListScene(CSwitchScene::LobyTab_PhoneBind);
        });
    }
}

void CBaseLivingUI::StartFloatAnim() {
    for (int index = 1; index <= kBoxes; ++index) {
        engine::Widget* box = Box(index);
        engine::Widget* closed = box != nullptr ? box->findByName(kClosed) : nullptr;
        if (closed == nullptr) continue;
        closed->stopAllActions();
        const engine::Vec2 at{closed->position().x, restY};
        closed->setPosition(at);
        closed->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveTo::create(kFloatStep, at + engine::Vec2{0, kFloatHeight}),
                                      engine::MoveTo::create(kFloatStep, at),
                                      engine::MoveTo::create(kFloatStep, at - engine::Vec2{0, kFloatHeight}),
                                      engine::MoveTo::create(kFloatStep, at)})));
    }
}

void CBaseLivingUI::StopBoxesAnim() {
    for (int index = 1; index <= kBoxes; ++index) {
        engine::Widget* box = Box(index);
        engine::Widget* closed = box != nullptr ? box->findByName(kClosed) : nullptr;
        if (closed == nullptr) continue;
        closed->stopAllActions();
        closed->setPositionY(restY);
    }
}

void CBaseLivingUI::StartShakeAnim(engine::Widget* button) {
    if (button == nullptr) return;
    button->stopAllActions();
    std::vector<engine::Action*> round;
    for (int shake = 0; shake < kShakesPerRound; ++shake) {
        round.push_back(engine::RotateTo::create(kShakeStep, kShakeAngle));
        round.push_back(engine::RotateTo::create(kShakeStep, 0));
        round.push_back(engine::RotateTo::create(kShakeStep, -kShakeAngle));
        round.push_back(engine::RotateTo::create(kShakeStep, 0));
    }
    round.push_back(engine::DelayTime::create(kShakePause));
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(round)));
}

void CBaseLivingUI::OnBoxClicked(engine::Widget* button) {
    CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
    // Once a box is picked the others wait for the payout; a second pick would claim twice.
    if (pickedBox != 0) return;
    pickedBox = button->tag();
    StopBoxesAnim();
    StartShakeAnim(button);
    CBaseLiving::Instance()->ReqGetBaseLiving();
    CWaittingLayer::CreateInstance()->ShowWaittingLayer(CGameContentString::GetContent("txtWaitLoading"), nullptr);
}

void CBaseLivingUI::OnPayout(const void* payload) {
    if (CWaittingLayer::HasInstance()) CWaittingLayer::CreateInstance()->RemoveWaittingLayer();
    const auto* reply = static_cast<const Varnesk::GC_GETBASELIVEING_CURRENCY_ACK*>(payload);
    if (reply == nullptr) return;
    if (reply->nResult != 0) {
        pages::showMessage("msgOptionFailed");
        Hide();
        return;
    }
    OnBaseLivingReceived();
}

void CBaseLivingUI::OnBaseLivingReceived() {
    const Varnesk::GC_GETBASELIVEING_ACK data = CBaseLiving::Instance()->GetRecentBaseLivingData();
    SetInfoText(static_cast<std::int64_t>(data.nTakenTimes) + 1, data.nTotalTimes);
    const int picked = pickedBox;
    pickedBox = 0;
    int others = 0;
    for (int index = 1; index <= kBoxes; ++index) {
        engine::Widget* box = Box(index);
        if (box == nullptr) continue;
        engine::Widget* closed = box->findByName(kClosed);
        engine::Widget* open = box->findByName(kOpen);
        auto* amount = box->findByName<engine::AtlasText>(kAmount);
        engine::Widget* light = box->findByName(kLight);
        if (closed == nullptr || open == nullptr || amount == nullptr || light == nullptr) continue;
        closed->setEnabled(false);
        const engine::Weak<engine::Widget> closedRef(closed);
        const engine::Weak<engine::Widget> openRef(open);
        const engine::Weak<engine::Widget> amountRef(amount);
        const engine::Weak<engine::Widget> lightRef(light);
        if (index == picked) {
            amount->setString(fmt::format("{}", data.nAward));
            box->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kOpenPickedAfter), engine::CallFunc::create([=] {
                     if (engine::Widget* w = closedRef.get()) {
                         w->stopAllActions();
                         w->setVisible(false);
                     }
                     if (engine::Widget* w = openRef.get()) w->setVisible(true);
                     if (engine::Widget* w = amountRef.get()) w->setVisible(true);
                     if (engine::Widget* w = lightRef.get()) {
                         w->setVisible(true);
                         w->runAction(engine::RepeatForever::create(engine::RotateBy::create(kLightTurnSeconds, 360)));
                     }
                 })}));
            continue;
        }
        amount->setString(fmt::format("{}", others == 0 ? data.nOtherAward1 : data.nOtherAward2));
        ++others;
        box->runAction(
            engine::Sequence::create({engine::DelayTime::create(kRevealOthersAfter), engine::CallFunc::create([=] {
                                          if (engine::Widget* w = amountRef.get()) w->setVisible(true);
                                          if (engine::Widget* w = closedRef.get()) w->setVisible(false);
                                          if (engine::Widget* w = openRef.get()) w->setVisible(true);
                                      })}));
    }
}

void CBaseLivingUI::ListenEvent() {
    CMsgRegister* hub = CMsgRegister::GetInst();
    listeners_.push_back(hub->ListenEvent(EvtBaseLivingRlt, [this](engine::CustomEvent* event) {
        const auto* offer = static_cast<const Varnesk::GC_GETBASELIVEING_ACK*>(event->data());
        if (offer == nullptr) return;
        if (offer->nLivingState == kStateBoxes) ShowBaseLivingUI(true);
        if (offer->nLivingState == kStateBindPhone) ShowBaseLivingUI(false);
    }));
    listeners_.push_back(
        hub->ListenEvent(EvtBaseLivingCurrencyRlt, [this](engine::CustomEvent* event) { OnPayout(event->data()); }));
}

void CBaseLivingUI::RemoveListenEvent() {
    for (const std::uint64_t handle : listeners_)
        CMsgRegister::GetInst()->RemoveListen(handle);
    listeners_.clear();
}

void CBaseLivingUI::onEnter() {
    engine::Layer::onEnter();
    ListenEvent();
}

void CBaseLivingUI::onExit() {
    RemoveListenEvent();
    engine::Layer::onExit();
}
