/// The side panels that both table scenes put on their table layout: the day-ranking list behind
/// "Button_DayRanking" outside the match rooms, the weekly-match rank list behind the same button in the weekly
/// match, and the bulletin bar. The scenes own one each and call it from their set-up, entry and exit; every panel
/// it makes lives as long as the table layout that holds it. A panel that cannot be made leaves its button
/// hidden and the rest of the table as it is. Main thread only.
#pragma once

#include <cstdint>

#include "activities/match/week_match_rank_list_ui.h"
#include "activities/ranking/day_rank_list_ui.h"
#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "hall/bulletin/bulletin_ui.h"

class CTableSidePanels {
public:
    static constexpr const char* kRankButton = "Button_DayRanking";
    static constexpr int kRankListZOrder = 215;
    /// The waiting table's bar runs across its empty top; at the hand, a little smaller, along the top edge above
    /// the opposite player's concealed row, which it must not hide.
    static constexpr engine::Vec2 kWaitingBulletinPosition{480, 549};
    static constexpr engine::Vec2 kHandBulletinPosition{480, 624};
    static constexpr float kBulletinScale = 0.75f;
    static constexpr float kHandBulletinScale = 0.5f;

    ~CTableSidePanels();

    /// Outside the match rooms: the day-ranking list, hidden, on the layout, opened by the ranking button. In the
    /// match rooms the button is hidden.
    void ShowDayRankList(engine::Node* scene, engine::Widget* layout);
    /// In the weekly match: the match rank list, hidden, on the layout; the ranking button asks for the ranking.
    void InitMatchUI(engine::Widget* layout);
    void ShowBulletinUI(engine::Widget* layout, int z, engine::Vec2 position, float scale = kBulletinScale);

    void CallDayRankButton();
    void CallMatchRankButton();
    /// A match ranking came: the weekly-match table shows it in its rank list.
    void ListenMatchRankListInfo();
    /// Listens for match rankings until `RemoveListen`; calling it again renews the one listener.
    void ListenMatchRankList();
    void RemoveListen();
    /// Hides the bulletin bar before a hand's result shows.
    void StopBulletin();

    CDayRankListUI* GetDayRankList() const { return m_dayRank.get(); }
    CWeekMatchRankListUI* GetMatchRankList() const { return m_matchRank.get(); }
    CBulletinUI* GetBulletin() const { return m_bulletin.get(); }

private:
    engine::Weak<engine::Widget> m_layout;
    engine::Ref<CDayRankListUI> m_dayRank;
    engine::Ref<CWeekMatchRankListUI> m_matchRank;
    engine::Weak<CBulletinUI> m_bulletin;
    std::uint64_t m_hubBHandle = 0;
};
