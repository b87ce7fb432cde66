/*
 * Fills the match ranking tab in batches from the data that CRoundMatchLogic holds. A ranking
 * event runs UpdateLayRankUI and then lifts the hold cover; UpdateLayActivityRankListViewStep adds
 * one batch, passing each row to fillMatchRow and the closing work to FinishRankingBatch. ranking_
 * carries the position from one batch to the next, so its counters must match the rows in the
 * list.
 */
#include "activities/round_match/rank_list_ui.h"

#include <fmt/format.h>

#include "activities/match/round_match_logic.h"
#include "core/msg_register.h"
#include "core/popups/waitting_layer.h"

CRankListUI* CRankListUI::create() {
    auto* layer = engine::make<CRankListUI>();
    return layer->init() ? layer : nullptr;
}

void CRankListUI::ListenEvent() {
    for (EEvtID id : {EvtMatchCurScoreRank, EvtMatchHistoryScoreRank}) {
        AddListener(CMsgRegister::GetInst()->ListenEvent(id, [this](engine::CustomEvent*) {
            UpdateLayRankUI();
            CHoldOnLayer::GetInst().ShowHoldLayerHori(root_.get(), false);
        }));
    }
}

void CRankListUI::fillMatchRow(std::int32_t rank, const std::string& nickname, std::int32_t score, std::int32_t games,
                               bool own, int index) {
    CRoundMatchLogic& logic = *CRoundMatchLogic::GetInst();
    // Rank 0 or fewer than one game gives the "none" text, so rank 5 with 0 games shows no number
    // either.
    const std::string rankText =
        rank == 0 || games < 1 ? logic.GetContentFromMap("strRankNone") : fmt::format("{}", rank);
    engine::Widget* row = rank_list::MakeRow(rankingRow_.get(),
                                             {{"Label_mingci", rankText},
                                              {"Label_nicheng", nickname},
                                              {"Label_jifen", fmt::format("{}", score)},
                                              {"Label_cishu", fmt::format("{}", games)}},
                                             own ? rank_list::kOwnRowColour : rank_list::kRowColour);
    if (row && rankingList_) rankingList_->insertItem(row, index);
}

void CRankListUI::UpdateLayActivityRankListViewStep() {
    if (!rankingList_ || !rankingRow_) return;
    CRoundMatchLogic& logic = *CRoundMatchLogic::GetInst();
    const auto& source = logic.vecRankInfo;
    const auto me = static_cast<std::int32_t>(CGameAppLogic::GetMyUserID());
    // Read before the own row is added, because that raises rows above 0.
    const bool first = ranking_.rows == 0;
    if (first) {
        const CRoundMatchLogic::STMatchMyGameData& own =
            logic.GetMatchState() == CRoundMatchLogic::matchState_Running ? logic.myGameData : logic.myHistoryData;
        fillMatchRow(own.nRank, CGameAppLogic::GetMyNickName(), own.nScore, own.nWinCount + own.nCount2 + own.nCount3,
                     true, ranking_.rows++);
    }
    // Fixed before the loop, as rows grows inside it; it bounds the source entries taken in total,
    // not the rows added.
    const std::size_t limit = static_cast<std::size_t>(ranking_.rows + kBatchRows);
    while (ranking_.consumed < source.size() && ranking_.consumed < limit) {
        const CRoundMatchLogic::STMatchRankInfo& entry = source[ranking_.consumed++];
        // The player already has the top row; the skipped entry still counts as consumed, so the
        // ranks after it stay right.
        if (entry.nUserID == me) continue;
        // consumed has already moved past the entry, which makes it the 1-based rank: index 4 is
        // shown as 5.
        fillMatchRow(static_cast<std::int32_t>(ranking_.consumed), entry.strNickName, entry.nScore, entry.nGameCount,
                     false, ranking_.rows++);
    }
    FinishRankingBatch(first, ranking_.consumed >= source.size());
}
