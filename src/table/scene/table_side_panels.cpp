/*
 * Builds the ranking lists and the bulletin bar on a table layout and routes taps and ranking
 * events to them. Outside the match rooms a tap on the ranking button sends a request and opens
 * the day list at once; in the weekly match a tap only sends a request, and the list loads when
 * EvtMatchCurScoreRank arrives. Both set-up methods use the same button: in the weekly match
 * ShowDayRankList hides it and InitMatchUI shows it again, so ShowDayRankList has to run first.
 */
#include "table/scene/table_side_panels.h"

#include "activities/match/round_match_logic.h"
#include "activities/match/week_match_rank_list_ui.h"
#include "activities/ranking/day_rank_list_ui.h"
#include "activities/ranking/day_ranking_logic.h"
#include "core/game_app_logic.h"
#include "core/msg_register.h"
#include "core/popups/waitting_layer.h"
#include "core/sound/play_sound.h"
#include "engine/base/log.h"
#include "engine/ui/widget.h"
#include "hall/bulletin/bulletin_ui.h"
#include "hall/lobby/lobby_widgets.h"

namespace {

bool inMatchRoom() {
    const ERoomMode mode = CGameAppLogic::Inst()->nRoomMode;
    return mode == RoomMode_RoundMatch || mode == RoomMode_WeekMatch;
}

bool inWeekMatch() {
    return CGameAppLogic::Inst()->nRoomMode == RoomMode_WeekMatch;
}

}  // namespace

CTableSidePanels::~CTableSidePanels() {
    RemoveListen();
}

void CTableSidePanels::ShowDayRankList(engine::Node* scene, engine::Widget* layout) {
    if (!layout) return;
    m_layout = layout;
    engine::Widget* button = layout->findByName(kRankButton);
    if (inMatchRoom()) {
        if (button) button->setVisible(false);
        return;
    }
    m_dayRank = CDayRankListUI::create();
    if (!m_dayRank) {
        engine::logError("the table's day ranking could not be made");
        if (button) button->setVisible(false);
        return;
    }
    // The list object joins the scene, while its root widget joins the layout below, so the list
    // is drawn and stacked among the table's own widgets.
    if (scene) scene->addChild(m_dayRank.get());
    engine::Widget* root = m_dayRank->GetRoot();
    root->setVisible(false);
    layout->addChild(root, kRankListZOrder);
    if (!button) return;
    button->setVisible(true);
    // The tap handler holds a bare this, so the panels object must outlive any tap on the button.
    lobby_widgets::OnTap(button, [this](engine::Widget*) {
        CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
        CallDayRankButton();
    });
}

void CTableSidePanels::InitMatchUI(engine::Widget* layout) {
    // A round match returns here too, so there the button stays hidden as ShowDayRankList left it.
    if (!layout || !inWeekMatch()) return;
    m_layout = layout;
    m_matchRank = CWeekMatchRankListUI::CreateControlLayer();
    if (!m_matchRank) {
        engine::logError("the table's match ranking could not be made");
        return;
    }
    layout->addChild(m_matchRank.get());
    engine::Widget* root = m_matchRank->GetConcreteLayoutRoot();
    layout->addChild(root, kRankListZOrder);
    root->setVisible(false);
    engine::Widget* button = layout->findByName(kRankButton);
    if (!button) return;
    button->setVisible(true);
    lobby_widgets::OnTap(button, [this](engine::Widget*) {
        CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
        CallMatchRankButton();
    });
}

void CTableSidePanels::ShowBulletinUI(engine::Widget* layout, int z, engine::Vec2 position, float scale) {
    if (!layout) return;
    m_bulletin = CBulletinUI::AttachTo(layout, z, position, scale);
}

void CTableSidePanels::CallDayRankButton() {
    if (!m_dayRank) return;
    CDayRankingLogic::Inst()->SendGetRankingReq();
    m_dayRank->GetRoot()->setVisible(true);
}

void CTableSidePanels::CallMatchRankButton() {
    CRoundMatchLogic::GetInst()->ReqRankList();
}

void CTableSidePanels::ListenMatchRankListInfo() {
    if (!inWeekMatch() || !m_matchRank) return;
    if (m_layout) CHoldOnLayer::GetInst().ShowHoldLayerHori(m_layout.get(), false);
    m_matchRank->LoadRankList();
}

void CTableSidePanels::ListenMatchRankList() {
    // Without this, a second call would overwrite the handle and the earlier listener could no
    // longer be removed.
    RemoveListen();
    m_hubBHandle = CMsgRegister::GetInst()->ListenEvent(EvtMatchCurScoreRank,
                                                        [this](engine::CustomEvent*) { ListenMatchRankListInfo(); });
}

void CTableSidePanels::RemoveListen() {
    // Zero means that nothing is registered, so a scene's exit followed by the destructor removes
    // the listener once.
    if (m_hubBHandle == 0) return;
    CMsgRegister::GetInst()->RemoveListen(m_hubBHandle);
    m_hubBHandle = 0;
}

void CTableSidePanels::StopBulletin() {
    if (m_bulletin) m_bulletin->StopRunningAnim();
}
