/// The ranking panel of the room and the table screens: two tabs, the users of the current room (money and win
/// rate) and the day ranking of the current game server (score). Each list starts with the player's own row in
/// green and grows by batches of about ten through a load-more button, which is dimmed once every entry is
/// shown. A new day ranking rebuilds both tabs. The panel's root is put into the screen's layout by the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "activities/ranking/day_ranking_logic.h"
#include "activities/ranking/rank_list_builder.h"
#include "core/game_app_logic.h"
#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/check_box.h"
#include "engine/ui/list_view.h"
#include "engine/ui/widget.h"

class CDayRankListUI : public engine::Layer {
public:
    enum SelectCheckBox : std::int32_t {
        SelectCheckBox_First = 0,   // room users
        SelectCheckBox_Second = 1,  // day ranking
    };
    static constexpr const char* kLayoutName = "RankListUi/RankListUi";
    /// Rows a batch adds beyond those in the list.
    static constexpr int kBatchRows = 9;
    static constexpr int kUsersLoadMoreTag = 1;
    static constexpr int kRankingLoadMoreTag = 0;
    static constexpr float kJumpToTopDelay = 0.1f;

    /// Null when the layout lacks one of the widgets the panel cannot do without.
    static CDayRankListUI* create();
    ~CDayRankListUI() override;

    bool init();
    void onEnter() override;
    void onExit() override;

    void SetRankCheckBoxState(std::int32_t tab);
    void UpdateLayRankUI();
    void UpdateLayUserListViewStep();
    /// One batch of the second tab; a ranking of another kind replaces it.
    virtual void UpdateLayActivityRankListViewStep();
    void FillDataToUserListItem(const CGameAppLogic::STRoomUserInfo& user, int index);
    void FillDataUoRankListItem(const CDayRankingLogic::STDayRankingData& entry, int index, std::int32_t rank);
    void CallBtnLoadMore(engine::Widget* sender, engine::TouchPhase phase);
    void DelayListViewJumpToTop();
    /// Hub-B 50; a ranking of another kind listens to its own replies.
    virtual void ListenEvent();
    void RemoveEvent();

    engine::Widget* GetRoot() const { return root_.get(); }

protected:
    virtual const char* LayoutName() const { return kLayoutName; }
    /// Adds the second tab's load-more button after its first batch, and dims it once the source is shown.
    void FinishRankingBatch(bool first, bool allShown);
    void AddListener(std::uint64_t handle) { listeners_.push_back(handle); }

    engine::Ref<engine::Widget> root_;
    engine::Weak<engine::Widget> frame_;
    engine::Weak<engine::Widget> usersPanel_;
    engine::Weak<engine::Widget> rankingPanel_;
    engine::Weak<engine::CheckBox> usersTab_;
    engine::Weak<engine::CheckBox> rankingTab_;
    engine::Weak<engine::ListView> usersList_;
    engine::Weak<engine::ListView> rankingList_;
    engine::Ref<engine::Widget> usersRow_;
    engine::Ref<engine::Widget> rankingRow_;
    engine::Ref<engine::Widget> loadMore_;
    rank_list::BatchState users_;
    rank_list::BatchState ranking_;

private:
    std::vector<std::uint64_t> listeners_;
};
