/*
 * Fills the match ranking list batch by batch from the data that CRoundMatchLogic holds. Init
 * loads the layout and takes the row template out of the list. LoadRankList then starts over with
 * the player's own row at index 0, and UpdateRankList puts the next batch behind it, first from
 * LoadRankList and later from the load-more button. Two counters carry the position between
 * batches: filled_ counts the ranking entries gone through, index_ is the list position of the
 * next row. They differ because the own row is not a ranking entry and the player's own place is
 * passed over.
 */
#include "activities/match/week_match_rank_list_ui.h"

#include <ctime>

#include <fmt/format.h>

#include "activities/match/round_match_logic.h"
#include "activities/ranking/rank_list_builder.h"
#include "core/game_app_logic.h"
#include "core/popups/popup_box.h"
#include "engine/base/log.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/layout_loader.h"
#include "hall/lobby/lobby_widgets.h"

namespace {

CRoundMatchLogic& logic() {
    return *CRoundMatchLogic::GetInst();
}

/// The data of the player's own row: live while the match runs, from the last ranking otherwise.
const CRoundMatchLogic::STMatchMyGameData& ownData() {
    return logic().GetMatchState() == CRoundMatchLogic::matchState_Running ? logic().myGameData : logic().myHistoryData;
}

// The total is the sum of three counts: 3, 1 and 2 give 6 games. A sum of 0 makes
// FillDataToListItem show the no-rank text.
std::int32_t gamesOf(const CRoundMatchLogic::STMatchMyGameData& data) {
    return data.nWinCount + data.nCount2 + data.nCount3;
}

}  // namespace

CWeekMatchRankListUI* CWeekMatchRankListUI::CreateControlLayer() {
    auto* layer = engine::make<CWeekMatchRankListUI>();
    return layer->Init() ? layer : nullptr;
}

bool CWeekMatchRankListUI::Init() {
    root_ = engine::LayoutLoader::load(kLayoutName);
    if (!root_) return false;
    root_->setVisible(false);
    // The tap handlers hold the root weakly and do nothing once it is gone. Closing only hides the
    // root, so LoadRankList can show it again.
    engine::Weak<engine::Widget> root(root_.get());
    for (const char* closer : {"Panel_Cover", "Button_Close"}) {
        lobby_widgets::OnTap(root_->findByName(closer), [root](engine::Widget*) {
            if (root) root->setVisible(false);
        });
    }
    list_ = root_->findByName<engine::ListView>("ListView_RankList");
    if (engine::Widget* row = root_->findByName("Image_ListItem")) {
        // The strong reference is taken before the row leaves the list, since the list may hold
        // the last other one.
        row_ = row;
        row->setVisible(false);
        if (list_ && list_->indexOf(row) >= 0) list_->removeItem(list_->indexOf(row));
    }
    if (engine::Widget* more = root_->findByName("Button_LoadMore")) {
        loadMore_ = more;
        more->setVisible(false);
    }
    return true;
}

void CWeekMatchRankListUI::LoadRankList() {
    if (!root_) return;
    // Both counters go back before the own row is filled, because FillDataToListItem looks at
    // filled_: a leftover 60 would replace the player's rank with the no-rank text.
    filled_ = 0;
    index_ = 0;
    if (list_) list_->removeAllItems();
    loadMoreAdded_ = false;

    if (auto* date = root_->findByName<engine::AtlasText>("AtlasLabel_MatchTime")) {
        const std::int64_t when = logic().llRankListDate;
        date->setVisible(when != 0);
        if (when != 0) {
            const std::time_t seconds = static_cast<std::time_t>(when);
            std::tm local{};
            // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024/01. The day
            // is that of the device's time zone.
            localtime_r(&seconds, &local);
            // The atlas draws ':' and ';' as the brackets round the date.
            date->setString(
                fmt::format(":{:04d}/{:02d}/{:02d};", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
        }
    }

    const CRoundMatchLogic::STMatchMyGameData& own = ownData();
    const bool live = logic().GetMatchState() == CRoundMatchLogic::matchState_Running;
    // Before his first hand of the match his live entry is still empty: his own name and id stand in.
    const bool liveKnown = live && own.nUserID != 0;
    const std::string nickname = liveKnown ? own.strNickName : CGameAppLogic::GetMyNickName();
    const auto userId = liveKnown ? own.nUserID : static_cast<std::int32_t>(CGameAppLogic::GetMyUserID());
    ownRank_ = own.nRank;
    FillDataToListItem(own.nRank, nickname, userId, own.nScore, gamesOf(own), own.nWinCount, 0);
    index_ = 1;

    UpdateRankList();
    root_->setVisible(true);
    if (engine::Widget* back = root_->findByName("Image_ListBk")) CPopupNodeAction::PlayPopupLayerAction(back, true, 1);
}

void CWeekMatchRankListUI::UpdateRankList() {
    engine::ListView* list = list_.get();
    if (!list || !row_) return;
    const auto& ranking = logic().vecRankInfo;
    const int size = static_cast<int>(ranking.size());
    const int limit = filled_ + kBatchRows;
    while (filled_ < size && filled_ < limit) {
        const CRoundMatchLogic::STMatchRankInfo& row = ranking[static_cast<std::size_t>(filled_)];
        // Ranks are 1-based positions in the ranking. With an own rank of 3, ranks 1 and 2 go to
        // indices 1 and 2 and rank 4 to index 3. An own rank of 0 matches no entry, so nothing is
        // passed over.
        const std::int32_t rank = filled_ + 1;
        // The own row on top stands in for his place in the ranking.
        if (rank != ownRank_)
            FillDataToListItem(rank, row.strNickName, row.nUserID, row.nScore, row.nGameCount, row.nWinCount, index_++);
        ++filled_;
    }
    // Ten entries or fewer fit the first batch and get no button. Once added it stays last,
    // because later rows are inserted at index_, which does not count it.
    if (size > filled_ && !loadMoreAdded_ && loadMore_) {
        rank_list::AppendLoadMore(list, loadMore_.get(), 0, [this](engine::Widget* sender) { OnBtnLoadMore(sender); });
        loadMoreAdded_ = true;
    }
    // With 25 entries the batches end at 10, 20 and 25, and only the third call passes true.
    rank_list::DimLoadMoreWhenDone(list, filled_ >= size);
}

void CWeekMatchRankListUI::FillDataToListItem(std::int32_t rank, const std::string& nickname, std::int32_t userId,
                                              std::int32_t score, std::int32_t games, std::int32_t wins, int index) {
    // The own row is filled while filled_ is 0, so only its number of games decides whether its
    // rank is shown, however low the rank is.
    const bool unranked = filled_ > kNumberedRows || games < 1;
    const std::string rankText = unranked ? logic().GetContentFromMap("strRankNone") : fmt::format("{}", rank);
    engine::Widget* row = rank_list::MakeRow(row_.get(),
                                             {{"Label_Rank", rankText},
                                              {"Label_NickName", nickname},
                                              {"Label_ID", fmt::format("{}", userId)},
                                              {"Label_Score", fmt::format("{}", score)},
                                              {"Label_Total", fmt::format("{}", games)},
                                              {"Label_Win", fmt::format("{}", wins)}},
                                             index == 0 ? kOwnRowColour : rank_list::kRowColour);
    if (row && list_) list_->insertItem(row, index);
}

void CWeekMatchRankListUI::OnBtnLoadMore(engine::Widget*) {
    UpdateRankList();
}
