/// The round match's ranking layer: the same two tabs as the day ranking (the room's users, then the ranking),
/// whose second tab lists the match ranking, with the player's own row on top and "not ranked" for a player
/// without games. It is rebuilt when a live or a history ranking arrives.
#pragma once

#include "activities/ranking/day_rank_list_ui.h"

class CRankListUI : public CDayRankListUI {
public:
    static constexpr const char* kLayoutName = "RoundMatchRankListUi/RoundMatchRankListUi";

    static CRankListUI* create();

    void UpdateLayActivityRankListViewStep() override;
    void ListenEvent() override;

protected:
    const char* LayoutName() const override { return kLayoutName; }

private:
    void fillMatchRow(std::int32_t rank, const std::string& nickname, std::int32_t score, std::int32_t games, bool own,
                      int index);
};
