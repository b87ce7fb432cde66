/// The controls of the round-match screen: joining and queueing (with a looping progress bar), the activity
/// picture, the ranking, the day champions and the player's awards with the phone number they are paid to, the
/// award count-down and a collapsible function bar. A player who does nothing for a minute is sent back to the
/// lobby; a successful join stops that clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "activities/round_match/rank_list_ui.h"
#include "activities/round_match/round_match_result_pop_ui.h"
#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/widget.h"

class CRoundMatchUICtrlLayer : public engine::Layer {
public:
    static constexpr const char* kDefaultPicture = "RoundMatchUi/round_match_default.png";
    static constexpr const char* kPhoneSetting = "RoundMatchPhone";
    static constexpr int kIdleTicks = 60;
    static constexpr float kIdleInterval = 1.0f;
    static constexpr float kQueueDelay = 0.5f;
    static constexpr float kProgressStep = 1;
    static constexpr int kResultZOrder = 1000000;

    /// Null without the layout or its join panel.
    static CRoundMatchUICtrlLayer* CreateCtrlLay(engine::Widget* layout);
    ~CRoundMatchUICtrlLayer() override;
    bool Init();

    void onEnter() override;
    void onExit() override;

    void CallBtnJoinGame();
    /// Asked for after a delay: the queue replaces the join panel and the join goes out again.
    void ScheduleJoinQueuing();
    void JoinQueuing();
    void CallBtnCancel();
    void CallBtnActivity();
    void CallBtnRanking();
    void CallBtnChampions();
    void CallBtnMyAwards();
    void CallBtnSubmitPhone();
    void CallBtnClaim(engine::Widget* button);
    void ToggleFuncBar();

    void StartAwardCountDownTimer(int seconds);
    void ShowMatchTime();
    void ShowChampions();
    void ShowMyAwards();
    void OnJoinResult(std::int32_t reason);
    void OnPhoneResult(std::uint8_t result);

    // The edit box's delegate: its return and its begin-editing do nothing.
    void editBoxReturn(engine::EditBox*) {}
    void editBoxEditingDidBegin(engine::EditBox*) {}

    engine::Widget* GetLayout() const { return layout_.get(); }
    CRankListUI* GetRankList() const { return rankList_.get(); }
    int GetIdleTicks() const { return idleTicks_; }

private:
    void listen();
    void unlisten();
    void holdOn(bool show);
    void showMessage(const std::string& text);
    void stopIdleClock();
    void onIdleTick(float dt);
    void advanceProgress(float dt);
    engine::Widget* find(const char* name) const;

    engine::Weak<engine::Widget> layout_;
    engine::Ref<CRankListUI> rankList_;
    engine::Ref<engine::Widget> kempRow_;
    engine::Ref<engine::Widget> awardRow_;
    engine::Weak<engine::EditBox> phoneBox_;
    std::vector<std::uint64_t> listeners_;
    int idleTicks_ = 0;
    bool listening_ = false;
};
