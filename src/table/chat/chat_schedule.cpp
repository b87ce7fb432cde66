/*
 * Runs two independent one-second steps on the director's scheduler, each registered under its own
 * name with this object as target, so one can be stopped without touching the other. Each step
 * counts its ticks in a member and unschedules itself at its limit. The wait holds its layout
 * weakly, so a layout destroyed in the meantime ends the wait quietly.
 */
#include "table/chat/chat_schedule.h"

#include "core/game_app.h"
#include "core/popups/popup_box.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace {

constexpr const char* kChatStep = "chat_in_time";
constexpr const char* kHoldOnStep = "hold_on";
constexpr float kPopupWidth = 0;  // the one-button box sizes itself
constexpr float kPopupHeight = 0;

engine::Scheduler& scheduler() {
    return engine::Director::instance().scheduler();
}

}  // namespace

CSchedule* CSchedule::GetInst() {
    // Lives for the process; the handle keeps it out of the frame pool's hands.
    static engine::Ref<CSchedule> instance(engine::make<CSchedule>());
    return instance.get();
}

void CSchedule::StartChatInTime() {
    m_chatCounter = 0;
    scheduler().schedule([this](float dt) { ChatInTime(dt); }, this, kTick, false, kChatStep);
}

void CSchedule::ChatInTime(float) {
    ++m_chatCounter;
    if (m_chatCounter >= kChatPause) scheduler().unschedule(kChatStep, this);
}

void CSchedule::RemoveSchedule() {
    scheduler().unschedule(kChatStep, this);
    scheduler().unschedule(kHoldOnStep, this);
    // The counter goes to the full pause, not to 0: with the step gone a 0 would stay 0, and the
    // chat would keep refusing lines.
    m_chatCounter = kChatPause;
    m_holdOnCounter = 0;
}

void CSchedule::RemoveHoldOn(engine::Node* layout, bool on) {
    m_holdOnCounter = 0;
    if (!on) {
        scheduler().unschedule(kHoldOnStep, this);
        return;
    }
    m_holdOnLayout = layout;
    scheduler().schedule([this](float dt) { HoldOnStep(dt); }, this, kTick, false, kHoldOnStep);
}

void CSchedule::HoldOnStep(float) {
    ++m_holdOnCounter;
    if (m_holdOnCounter < kHoldOnTicks) return;
    scheduler().unschedule(kHoldOnStep, this);
    m_holdOnCounter = 0;
    engine::Node* layout = m_holdOnLayout.get();
    // No popup when the layout is destroyed or already off its parent.
    if (!layout || !layout->parent()) return;
    layout->removeFromParent();
    CGameApp* app = CGameApp::Inst();
    PopupLayer::CreatePopupLayerOneBtn(engine::Director::instance().runningScene(), app->GetClueTitle(),
                                       app->GetClue("strTryAgain"), kPopupWidth, kPopupHeight);
}

void CSchedule::update(float) {}
