/// The inviting-record page of the personal centre: the players this one has invited, with the date of each
/// invitation and whether the invited player has finished what the invitation asks. The records themselves are
/// kept by the task data; this page asks for them each time it is shown and lists them once they have arrived.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "hall/pages/page_kit.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class CIndividualControlLayer;

class CInvitingRecordControlLayer : public engine::Layer {
public:
    /// One invitation as the list shows it.
    struct Row {
        std::uint32_t nInviteTime = 0;  // seconds since the epoch
        std::uint32_t nInviteUserID = 0;
        std::uint8_t byFinished = 0;
    };

    /// Null without "Panel_InvitingRecord".
    static CInvitingRecordControlLayer* CreateControlMediator(engine::Widget* layout, CIndividualControlLayer* owner);

    void SetLayVisible(bool visible);
    /// Lists the rows last handed over, in order.
    void InitRecordList();
    /// The records that arrived; the list shows them at once.
    void SetRecords(std::vector<Row> rows);

protected:
    void onEnter() override;
    void onExit() override;

private:
    bool init(engine::Widget* layout, CIndividualControlLayer* owner);
    /// Hands over the records the task data holds now.
    void LoadRecords();

    engine::Weak<CIndividualControlLayer> m_owner;
    engine::Weak<engine::Widget> m_layout;
    engine::Weak<engine::Widget> m_panel;
    engine::Weak<engine::ListView> m_list;
    engine::Weak<engine::Widget> m_template;
    std::vector<Row> m_rows;
    pages::HubListeners m_listeners;
};
