/// The weekly-match panel of a weekly-match room: the match phase (countdown, about to start, running with the
/// games played, ended), the join, cancel and queueing controls, the match picture, the player's awards with
/// their claim buttons and the contact form for them, and the match ranking. Everything it shows comes from the
/// match state and is redrawn on its events; it adds a one-second countdown before the start.
///
/// The match picture is fetched once into the writable directory under the downloader's local name; a reply
/// that comes after the panel is gone is dropped with the panel's downloader.
#pragma once

#include <cstdint>
#include <vector>

#include "activities/match/week_match_rank_list_ui.h"
#include "core/support/down_loader.h"
#include "engine/base/object.h"
#include "engine/scene/events.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget.h"

class CWeekMatchControlLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutName = "WeekMatchUI/WeekMatchUI";
    static constexpr const char* kDefaultPicture = "week_match_default.png";
    /// How far the award form rises while a keyboard is open, and how fast.
    static constexpr float kKeyboardLift = 320;
    static constexpr float kKeyboardSeconds = 0.2f;
    static constexpr int kRankListZOrder = 10;

    enum ButtonTag : int {
        Tag_JoinGame = 0,
        Tag_CancelJoin = 1,
        Tag_AwardList = 2,
        Tag_MatchInfo = 3,
        Tag_RankList = 4,
        Tag_CommitUserInfo = 5,
    };
    enum FieldTag : int {
        Tag_Name = 0,
        Tag_PhoneNum = 1,
    };

    /// Null when the layout or its main panel is missing.
    static CWeekMatchControlLayer* CreateControlLayer(engine::Widget* roomLayout);
    ~CWeekMatchControlLayer() override;

    bool Init();
    engine::Widget* GetConcreteLayoutRoot() const { return root_.get(); }
    CWeekMatchRankListUI* GetRankList() const { return rankList_.get(); }

    void onEntryFinished() override;
    void onExit() override;
    void ListenEvent();
    void RemoveListenEvent();

    void OnBtnClicked(engine::Widget* sender, engine::TouchPhase phase);
    void OnBtnJoinGame();
    void OnBtnCancelJoin();
    void OnBtnAwardList();
    void OnBtnMatchInfo();
    void OnBtnRanklist();
    void OnBtnCommitUserInfo();
    void OnBtnGetAward(engine::Widget* sender, engine::TouchPhase phase);
    void OnTextChanged(engine::TextField* sender, engine::TextFieldEvent event);

    void UpdateUIByMatchState(std::int32_t state);
    void UpdateUIByGameState(std::int32_t state);
    void UpdateCountDownTimerUI(int seconds);
    void StartCountDownTimer(int seconds);
    /// Counts down to the start of the match that the match information describes, when it lies ahead.
    void RestartCountDown();
    void LoadRankListUI();
    void ShowAwardListUI();
    void OnJoinGameResult(std::int32_t reason);
    void OnCancelJoinResult(std::int32_t result);
    void LoadMatchInfoImage();

    /// The local name of the match picture for that server and URL.
    static std::string MatchPictureName(std::uint32_t serverId, const std::string& url);

private:
    void holdOn(bool show);
    void onCountDown(int seconds);
    void onClaimResult(std::int32_t result);
    /// Shows the stored picture in the match-info panel; false when there is none.
    bool showMatchPicture(const std::string& path);
    void closeKeyboards();

    engine::Weak<engine::Widget> roomLayout_;
    engine::Ref<engine::Widget> root_;
    engine::Weak<engine::Widget> mainPanel_;
    engine::Weak<engine::Widget> awardPanel_;
    engine::Weak<engine::Widget> listPanel_;
    engine::Vec2 listStart_;
    engine::Ref<CWeekMatchRankListUI> rankList_;
    engine::Weak<engine::Widget> lastClaim_;
    engine::Ref<engine::Widget> awardRow_;
    engine::Ref<CDownLoader> downloader_;
    std::vector<std::uint64_t> listeners_;
    bool listening_ = false;
};
