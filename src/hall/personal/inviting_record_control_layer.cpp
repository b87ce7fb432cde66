/*
 * Shows the stored invitation records as a list on their own sub-page. Showing the page sends a
 * request, and the reply event makes LoadRecords copy the records from the task data into m_rows,
 * from which InitRecordList builds the list items. The same path runs once from init and again
 * whenever the page is shown or hidden, so the list follows what the task data holds at that
 * moment.
 */
#include "hall/personal/inviting_record_control_layer.h"

#include <fmt/format.h>

#include "activities/tasks/task_data.h"
#include "core/hub_events.h"
#include "core/texts/game_content_string.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "hall/personal/individual_control_layer.h"

CInvitingRecordControlLayer* CInvitingRecordControlLayer::CreateControlMediator(engine::Widget* layout,
                                                                                CIndividualControlLayer* owner) {
    auto* layer = engine::make<CInvitingRecordControlLayer>();
    return layer->init(layout, owner) ? layer : nullptr;
}

// The panel is required; the list and the item template may be missing. The template is hidden
// because it serves as a pattern for the items and is no entry itself. Loading comes last, since
// it needs both the list and the template to be set.
bool CInvitingRecordControlLayer::init(engine::Widget* layout, CIndividualControlLayer* owner) {
    engine::Widget* panel = layout != nullptr ? layout->findByName("Panel_InvitingRecord") : nullptr;
    if (panel == nullptr) return false;
    m_owner = owner;
    m_layout = layout;
    m_panel = panel;
    pages::onTap(panel, "Button_back", [this] {
        if (CIndividualControlLayer* each = m_owner.get()) each->ReturnToRoot();
    });
    m_list = panel->findByName<engine::ListView>("ListView_Inviting");
    if (engine::Widget* item = panel->findByName("Panel_ListItem")) {
        item->setVisible(false);
        m_template = item;
    }
    LoadRecords();
    return true;
}

// The reply is listened for while the layer is on stage; onExit drops the handler, which captures
// this layer directly.
void CInvitingRecordControlLayer::onEnter() {
    engine::Layer::onEnter();
    m_listeners.listen(EvtInviteRecordList, [this](engine::CustomEvent*) { LoadRecords(); });
}

void CInvitingRecordControlLayer::onExit() {
    m_listeners.clear();
    engine::Layer::onExit();
}

void CInvitingRecordControlLayer::SetLayVisible(bool visible) {
    // A fresh list is asked for each time: the request empties the stored records, so the page shows none
    // until the reply comes.
    if (visible) CTaskData::GetInst()->ReqGetInvitingRecord();
    if (engine::Widget* panel = m_panel.get()) panel->setVisible(visible);
    LoadRecords();
}

// Copies the needed fields into rows of its own, so the list does not depend on the task data
// keeping its records unchanged.
void CInvitingRecordControlLayer::LoadRecords() {
    std::vector<Row> rows;
    for (const Varnesk::LC_GET_INVITERECORD& record : CTaskData::GetInst()->GetInvitingRecord())
        rows.push_back({static_cast<std::uint32_t>(record.nInviteTime),
                        static_cast<std::uint32_t>(record.nInviteUserID), record.byFinished});
    SetRecords(std::move(rows));
}

void CInvitingRecordControlLayer::SetRecords(std::vector<Row> rows) {
    m_rows = std::move(rows);
    InitRecordList();
}

// The index i selects both the item and its row, so m_rows must already be in place when this
// runs; SetRecords sees to that order. An empty m_rows asks for a list of zero items. Any non-zero
// byFinished counts as completed.
void CInvitingRecordControlLayer::InitRecordList() {
    pages::fillList(m_list.get(), m_template.get(), m_rows.size(), [this](engine::Widget* item, std::size_t i) {
        const Row& row = m_rows[i];
        if (auto* time = item->findByName<engine::Text>("Label_time"))
            time->setString(pages::localDate(row.nInviteTime));
        if (auto* account = item->findByName<engine::Text>("Label_account"))
            account->setString(fmt::format("{}", row.nInviteUserID));
        if (auto* progress = item->findByName<engine::Text>("Label_progress"))
            progress->setString(CGameContentString::GetContent(row.byFinished != 0 ? "txtCompleted" : "txtProcessing"));
    });
}
