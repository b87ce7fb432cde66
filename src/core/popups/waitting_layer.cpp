#include "core/popups/waitting_layer.h"

#include "core/popups/popup_box.h"
#include "core/scenes/scene_tags.h"
#include "core/texts/game_content_string.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/scheduler.h"
#include "engine/text/label.h"

namespace {

constexpr const char* kBackPicture = "WaittingLayer/barbg.png";
constexpr const char* kBarPicture = "WaittingLayer/bar.png";
constexpr const char* kBarKey = "WaittingBar";
constexpr const char* kTimeoutKey = "WaittingTimeout";
constexpr const char* kWatchdogKey = "HoldOnWatchdog";
constexpr int kBackZ = 10;
constexpr int kFrontZ = 20;
constexpr float kLabelSize = 40;
constexpr float kLabelInset = 10;
constexpr float kFullTurn = 360;
constexpr float kTurned = 90;

engine::Ref<CWaittingLayer>& instanceSlot() {
    static engine::Ref<CWaittingLayer> value;
    return value;
}

}  // namespace

CWaittingLayer* CWaittingLayer::CreateInstance() {
    engine::Ref<CWaittingLayer>& slot = instanceSlot();
    if (!slot) {
        auto* layer = engine::make<CWaittingLayer>();
        if (!layer->init()) return nullptr;
        slot = layer;
    }
    return slot.get();
}

bool CWaittingLayer::HasInstance() {
    return static_cast<bool>(instanceSlot());
}

void CWaittingLayer::ReleaseInstance() {
    engine::Ref<CWaittingLayer>& slot = instanceSlot();
    if (slot) {
        slot->RemoveWaittingLayer();
        slot->cleanup();
    }
    slot.reset();
}

engine::Sprite* CWaittingLayer::GetBar() const {
    return pBar.get();
}

engine::Label* CWaittingLayer::GetLabel() const {
    return pLabel.get();
}

bool CWaittingLayer::init() {
    auto* swallow = engine::TouchListener::create();
    swallow->swallowTouches = true;
    swallow->onBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::instance().events().addListener(swallow, this);

    const engine::Size size = contentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    float backWidth = 0;
    if (engine::Sprite* back = engine::Sprite::create(kBackPicture)) {
        back->setPosition(centre);
        addChild(back, kBackZ);
        backWidth = back->contentSize().width;
    }
    if (engine::Sprite* bar = engine::Sprite::create(kBarPicture)) {
        bar->setPosition(centre.x - backWidth / 2 + bar->contentSize().width, centre.y);
        addChild(bar, kFrontZ);
        pBar = bar;
    }
    engine::Label* label = engine::Label::create("", engine::FontStyle{{}, kLabelSize});
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(centre.x - backWidth / 3 + kLabelInset, centre.y);
    addChild(label, kFrontZ);
    pLabel = label;
    schedule([this](float dt) { AnimateBar(dt); }, kBarInterval, kBarKey);
    return true;
}

void CWaittingLayer::AnimateBar(float) {
    engine::Sprite* bar = pBar.get();
    if (!bar) return;
    float rotation = bar->rotation() + kBarStep;
    if (rotation == kFullTurn) rotation = 0;
    bar->setRotation(rotation);
}

void CWaittingLayer::StartTimeout() {
    nTimeoutTicks = kTimeoutTicks;
    unschedule(kTimeoutKey);
    schedule([this](float dt) { OnTimeout(dt); }, kTimeoutInterval, kTimeoutKey);
}

void CWaittingLayer::ShowOn(engine::Node* parent, const std::string& text, bool restartBar) {
    RemoveWaittingLayer();
    StartTimeout();
    parent->addChild(this, kZOrder);
    SetBarContent(text);
    setVisible(true);
    if (engine::Sprite* bar = pBar.get()) bar->setVisible(true);
    // A scene that ended with the overlay on it took the bar's timer along; the bar turns again then too.
    if (restartBar || !isScheduled(kBarKey)) {
        unschedule(kBarKey);
        schedule([this](float dt) { AnimateBar(dt); }, kBarInterval, kBarKey);
    }
    SetLayDirection();
}

void CWaittingLayer::ShowWaittingLayer(const std::string& text, const std::function<void()>& callback) {
    (void)callback;
    engine::Ref<CWaittingLayer> keep(this);
    if (engine::Scene* running = engine::Director::instance().runningScene()) ShowOn(running, text, true);
}

void CWaittingLayer::ShowWaittingLayer(engine::Node* parent, const std::string& text,
                                       const std::function<void()>& callback) {
    (void)callback;
    engine::Ref<CWaittingLayer> keep(this);
    if (parent) ShowOn(parent, text, false);
}

void CWaittingLayer::SetBarContent(const std::string& text) {
    if (engine::Label* label = pLabel.get()) {
        label->setString(text);
        label->setTextColor(engine::Color4B{255, 255, 255, 255});
    }
}

void CWaittingLayer::SetLayDirection() {
    setRotation(IsPortraitSceneTag(RunningSceneTag()) ? 0 : kTurned);
}

void CWaittingLayer::RemoveWaittingLayer() {
    unschedule(kTimeoutKey);
    // Kept without clean-up, so the bar's timer is there for the next show.
    if (parent()) removeFromParent(false);
}

void CWaittingLayer::OnTimeout(float) {
    if (nTimeoutTicks <= 0) {
        engine::Ref<CWaittingLayer> keep(this);
        RemoveWaittingLayer();
        const auto done = fnTimeout;
        CPopupBox::GetInst().ShowPopupBox(engine::Director::instance().runningScene(),
                                          CGameMsgBoxString::GetContent("msgValiBusy"), [done](engine::Widget*) {
                                              if (done) done();
                                          });
    }
    --nTimeoutTicks;
}

CHoldOnLayer& CHoldOnLayer::GetInst() {
    static CHoldOnLayer instance;
    return instance;
}

void CHoldOnLayer::ShowHoldLayer(engine::Node* node, bool show) {
    (void)node;
    CWaittingLayer* overlay = CWaittingLayer::CreateInstance();
    if (!overlay) return;
    if (show)
        overlay->ShowWaittingLayer(CGameContentString::GetContent("txtWaitLoading"), nullptr);
    else
        overlay->RemoveWaittingLayer();
}

void CHoldOnLayer::ShowHoldLayerHori(engine::Node* node, bool show) {
    if (node) ShowHoldLayer(node, show);
}

void CHoldOnLayer::RemoveHoldOn(engine::Node* node, bool start) {
    engine::Scheduler& scheduler = engine::Director::instance().scheduler();
    nTicks = 0;
    scheduler.unschedule(kWatchdogKey, this);
    if (start && node)
        scheduler.schedule([this](float dt) { WatchdogTick(dt); }, this, kWatchdogInterval, false, kWatchdogKey);
}

void CHoldOnLayer::RemoveHoldOnHori(engine::Node* node, bool start) {
    RemoveHoldOn(node, start);
}

void CHoldOnLayer::WatchdogTick(float) {
    if (++nTicks < kWatchdogTicks) return;
    engine::Director::instance().scheduler().unschedule(kWatchdogKey, this);
    nTicks = 0;
    engine::Node* watched = pWatched.get();
    if (watched && watched->scene()) {
        watched->removeFromParent();
        PopupLayer::CreatePopupLayerOneBtn(nullptr, CGameMsgBoxString::GetContent("msgTitle"),
                                           CGameMsgBoxString::GetContent("msgSystemBusy"), -1, -1);
    }
}
