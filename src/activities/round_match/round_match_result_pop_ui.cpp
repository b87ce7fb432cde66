/*
 * Shows the outcome of a round match as two text columns and a line for the player. init loads the
 * layout, wires the close button and calls ShowResult, which reads vecResultRank and takes award
 * texts through awardOf. root_ must be loaded before ShowResult runs, as the labels are looked up
 * in it. If the layout or its panel is missing, init drops root_ and create returns null.
 */
#include "activities/round_match/round_match_result_pop_ui.h"

#include <fmt/format.h>

#include "activities/match/round_match_logic.h"
#include "core/game_app_logic.h"
#include "core/sound/audio_play.h"
#include "core/support/text_format.h"
#include "engine/base/log.h"
#include "engine/ui/layout_loader.h"
#include "hall/lobby/lobby_widgets.h"

namespace {

constexpr std::size_t kPodium = 3;

/// The award text of a 1-based rank, empty when the rank earns none.
std::string awardOf(std::int32_t rank) {
    const auto& texts = CRoundMatchLogic::GetInst()->vecAwardText;
    // With 3 texts, rank 3 reads index 2 and rank 4 gives an empty string; testing for less than 1
    // first keeps a negative rank from turning into a huge size_t.
    if (rank < 1 || static_cast<std::size_t>(rank) > texts.size()) return {};
    return texts[static_cast<std::size_t>(rank - 1)];
}

}  // namespace

CRoundMatchResultPopUI* CRoundMatchResultPopUI::create() {
    auto* layer = engine::make<CRoundMatchResultPopUI>();
    return layer->init() ? layer : nullptr;
}

bool CRoundMatchResultPopUI::init() {
    root_ = engine::LayoutLoader::load(kLayoutName);
    if (!root_ || !root_->findByName("Panel_RoundMatchResult")) {
        engine::logError("result layout '{}' lacks 'Panel_RoundMatchResult'", kLayoutName);
        root_.reset();
        return false;
    }
    // The handler sits on a button inside root_, so a strong reference would keep the tree alive
    // through itself.
    engine::Weak<engine::Widget> root(root_.get());
    lobby_widgets::OnTap(root_->findByName("Button_Close"), [root](engine::Widget*) {
        CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
        if (root) root->removeFromParent();
    });
    ShowResult();
    return true;
}

void CRoundMatchResultPopUI::ShowResult() {
    CRoundMatchLogic& logic = *CRoundMatchLogic::GetInst();
    const auto& result = logic.vecResultRank;
    // The first rows are the podium, ranks 1, 2, 3 in order; a row after them is the player's own.
    std::size_t podium = 0;
    // Ranks 1, 2, 7 stop the count at 2, and the third row is left for the own-place test below.
    while (podium < result.size() && podium < kPodium && result[podium].nRank == static_cast<std::int32_t>(podium + 1))
        ++podium;
    // The award column starts with an empty line beside the heading, so that each award stands on its rank's line.
    std::string names = logic.GetContentFromMap("strResultRanking");
    std::string awards;
    for (std::size_t i = 0; i < podium; ++i) {
        names += fmt::format("\n{}. {}", result[i].nRank, result[i].strNickName);
        // A rank without an award still adds its line break, which keeps later awards level with
        // their names.
        awards += fmt::format("\n{}", awardOf(result[i].nRank));
    }
    lobby_widgets::SetText(root_->findByName("Label_ResultName"), names);
    lobby_widgets::SetText(root_->findByName("Label_Award"), awards);

    std::string mine;
    const auto me = static_cast<std::int32_t>(CGameAppLogic::GetMyUserID());
    // Needs a row beyond the podium, which also keeps back() off an empty list; otherwise the
    // label is set to an empty text.
    if (result.size() > podium && result.back().nUserID == me) {
        const CRoundMatchLogic::STResultRank& own = result.back();
        const std::string award = awardOf(own.nRank);
        mine = award.empty() ? support::formatText(logic.GetContentFromMap("strResultMyNoAward"), own.nRank)
                             : support::formatText(logic.GetContentFromMap("strResultMyHaveAward"), own.nRank, award);
    }
    lobby_widgets::SetText(root_->findByName("Label_MyResult"), mine);
}
