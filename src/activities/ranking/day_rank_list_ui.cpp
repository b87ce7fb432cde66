/*
 * Builds a two-tab panel whose lists are filled in batches from CGameAppLogic's room users and
 * CDayRankingLogic's ranking. While the panel is on stage, a ranking event makes UpdateLayRankUI
 * clear both lists and their batch states and run one step for each. A step with no rows yet puts
 * the player's own row first and adds the load-more button; later steps come from that button
 * through CallBtnLoadMore, which picks the list by the button's tag. In each batch state, rows is
 * the next list index and consumed the next source entry, and both must be reset together with the
 * list.
 */
#include "activities/ranking/day_rank_list_ui.h"

#include <fmt/format.h>

#include "core/msg_register.h"
#include "core/popups/waitting_layer.h"
#include "engine/base/log.h"
#include "engine/ui/layout_loader.h"
#include "hall/lobby/lobby_widgets.h"

namespace {

constexpr const char* kJumpKey = "rank_jump_top";
// Shown in place of a rank of 0.
constexpr const char* kNoRankText = "无";

// Accepts a missing widget, so a layout without the close button still works. The weak handle lets
// a late tap pass without effect when the root is gone.
void hideOnTouchEnd(engine::Widget* widget, engine::Widget* root) {
    if (widget == nullptr) return;
    engine::Weak<engine::Widget> target(root);
    lobby_widgets::OnTap(widget, [target](engine::Widget*) {
        if (target) target->setVisible(false);
    });
}

/// Takes a row template out of its list, hidden, so that only clones of it are ever items.
engine::Ref<engine::Widget> takeTemplate(engine::Widget* panel, engine::ListView* list, const char* name) {
    engine::Widget* found = panel ? panel->findByName(name) : nullptr;
    // Held before the removal below, which could otherwise release the last reference to the
    // template.
    engine::Ref<engine::Widget> kept(found);
    if (found == nullptr) return kept;
    found->setVisible(false);
    if (list != nullptr) {
        // A template that lies outside the list gives a negative index and is only hidden.
        const int index = list->indexOf(found);
        if (index >= 0) list->removeItem(index);
    }
    return kept;
}

}  // namespace

CDayRankListUI* CDayRankListUI::create() {
    auto* layer = engine::make<CDayRankListUI>();
    return layer->init() ? layer : nullptr;
}

CDayRankListUI::~CDayRankListUI() {
    RemoveEvent();
}

bool CDayRankListUI::init() {
    // LayoutName is virtual, so this has to run after construction; called from the base
    // constructor it would ignore an override.
    root_ = engine::LayoutLoader::load(LayoutName());
    if (!root_) return false;
    engine::Widget* dim = root_->findByName("Panel_Rank");
    engine::Widget* frame = root_->findByName("Image_dikuang");
    engine::Widget* users = root_->findByName("Panel_UsersInfo");
    engine::Widget* ranking = root_->findByName("Panel_ActivityRank");
    // Only these four widgets are required. Tabs, lists, row templates and the load-more button
    // may be missing and are tested where they are used.
    if (!dim || !frame || !users || !ranking) {
        engine::logError("ranking layout '{}' lacks its dimmed area, frame or a tab panel", LayoutName());
        root_.reset();
        return false;
    }
    root_->setVisible(true);
    hideOnTouchEnd(dim, root_.get());
    hideOnTouchEnd(root_->findByName("Button_guanbi"), root_.get());

    frame->setVisible(true);
    frame_ = frame;
    usersPanel_ = users;
    rankingPanel_ = ranking;
    usersTab_ = root_->findByName<engine::CheckBox>("CheckBox_wanjialiebiao");
    rankingTab_ = root_->findByName<engine::CheckBox>("CheckBox_huodongpaihang");
    usersList_ = users->findByName<engine::ListView>("ListView_UsersInfo");
    rankingList_ = ranking->findByName<engine::ListView>("ListView_ActivityRank");
    usersRow_ = takeTemplate(users, usersList_.get(), "Image_liebiaoItem");
    rankingRow_ = takeTemplate(ranking, rankingList_.get(), "Image_liebiaoItem");
    if (engine::Widget* more = frame->findByName("Button_loadmore")) {
        more->setVisible(false);
        loadMore_ = more;
    }

    // Without both check boxes no tab is wired and the panels keep the visibility the layout gives
    // them. The second tab is selected before the callbacks are attached, so this first choice
    // cannot call back into SetRankCheckBoxState.
    if (usersTab_ && rankingTab_) {
        SetRankCheckBoxState(SelectCheckBox_Second);
        usersTab_->setSelectCallback([this](engine::CheckBox*, bool selected) {
            // Only the box that becomes selected acts; the deselection of the other one is
            // ignored.
            if (selected) SetRankCheckBoxState(SelectCheckBox_First);
        });
        rankingTab_->setSelectCallback([this](engine::CheckBox*, bool selected) {
            if (selected) SetRankCheckBoxState(SelectCheckBox_Second);
        });
    }
    return true;
}

void CDayRankListUI::onEnter() {
    engine::Layer::onEnter();
    ListenEvent();
}

void CDayRankListUI::onExit() {
    // The handlers capture this panel, so they are removed on exit and again in the destructor.
    // The second call finds an empty list and does nothing.
    RemoveEvent();
    engine::Layer::onExit();
}

void CDayRankListUI::ListenEvent() {
    // Keeps a repeated call from registering the handler twice, which would rebuild the lists
    // twice for each event.
    if (!listeners_.empty()) return;
    AddListener(CMsgRegister::GetInst()->ListenEvent(EvtDayRankingData, [this](engine::CustomEvent*) {
        UpdateLayRankUI();
        CHoldOnLayer::GetInst().ShowHoldLayerHori(root_.get(), false);
    }));
}

void CDayRankListUI::RemoveEvent() {
    for (std::uint64_t handle : listeners_)
        CMsgRegister::GetInst()->RemoveListen(handle);
    listeners_.clear();
}

// Does the same closing work as the end of UpdateLayActivityRankListViewStep, with the caller
// saying whether this was the first batch and whether the source is used up.
void CDayRankListUI::FinishRankingBatch(bool first, bool allShown) {
    engine::ListView* list = rankingList_.get();
    if (first && loadMore_ && list) {
        rank_list::AppendLoadMore(list, loadMore_.get(), kRankingLoadMoreTag, [this](engine::Widget* sender) {
            CallBtnLoadMore(sender, engine::TouchPhase::Ended);
        });
        ranking_.loadMoreAdded = true;
    }
    rank_list::DimLoadMoreWhenDone(list, allShown);
}

void CDayRankListUI::SetRankCheckBoxState(std::int32_t tab) {
    if (usersPanel_) usersPanel_->setVisible(tab == SelectCheckBox_First);
    if (rankingPanel_) rankingPanel_->setVisible(tab == SelectCheckBox_Second);
    if (tab == SelectCheckBox_First) {
        rank_list::SelectTab(usersTab_.get(), rankingTab_.get());
    } else {
        rank_list::SelectTab(rankingTab_.get(), usersTab_.get());
    }
}

void CDayRankListUI::UpdateLayRankUI() {
    if (!frame_ || !usersPanel_ || !rankingPanel_) return;
    // The steps recognise a first batch by rows being 0. Clearing the lists without this reset
    // would leave them without the own row and the load-more button.
    users_.Reset();
    ranking_.Reset();
    if (usersList_) usersList_->removeAllItems();
    if (rankingList_) rankingList_->removeAllItems();
    UpdateLayUserListViewStep();
    UpdateLayActivityRankListViewStep();
}

void CDayRankListUI::UpdateLayActivityRankListViewStep() {
    engine::ListView* list = rankingList_.get();
    if (!list || !rankingRow_) return;
    const CDayRankingLogic& logic = *CDayRankingLogic::Inst();
    const auto& source = logic.GetRanking();
    const auto me = static_cast<std::int32_t>(CGameAppLogic::GetMyUserID());
    // Read before the own row raises rows, because the button further down depends on it too.
    const bool first = ranking_.rows == 0;
    if (first) {
        CDayRankingLogic::STDayRankingData own;
        // Carries the player's id so that FillDataUoRankListItem gives the row the own colour.
        own.nUserID = me;
        own.strNickName = CGameAppLogic::GetMyNickName();
        own.nScore = logic.GetMyDayValue();
        FillDataUoRankListItem(own, ranking_.rows++, logic.GetMyDayRank());
        DelayListViewJumpToTop();
    }
    // The limit applies to consumed but is worked out from rows. The first batch has rows at 1, so
    // it reads up to entry 10. If the player is not among them, rows becomes 11 and the next limit
    // is 20; if he is, rows becomes 10 and the next limit is 19.
    const std::size_t limit = static_cast<std::size_t>(ranking_.rows + kBatchRows);
    while (ranking_.consumed < source.size() && ranking_.consumed < limit) {
        const CDayRankingLogic::STDayRankingData& entry = source[ranking_.consumed++];
        if (entry.nUserID == me) continue;
        // consumed has already moved past the entry, so it equals the 1-based rank: source index 3
        // gives rank 4. Passing over the player's entry does not shift the ranks after it.
        FillDataUoRankListItem(entry, ranking_.rows++, static_cast<std::int32_t>(ranking_.consumed));
    }
    if (first && loadMore_) {
        rank_list::AppendLoadMore(list, loadMore_.get(), kRankingLoadMoreTag, [this](engine::Widget* sender) {
            CallBtnLoadMore(sender, engine::TouchPhase::Ended);
        });
        ranking_.loadMoreAdded = true;
    }
    // consumed is compared rather than rows, which also counts the own row. An empty ranking
    // counts as fully shown at once.
    rank_list::DimLoadMoreWhenDone(list, ranking_.consumed >= source.size());
}

// Works like the ranking step, but the own row is built from the player's account values, so it
// appears even when the room list lacks him.
void CDayRankListUI::UpdateLayUserListViewStep() {
    engine::ListView* list = usersList_.get();
    if (!list || !usersRow_) return;
    const auto& source = CGameAppLogic::Inst()->GetRoomUserListInfo();
    const auto me = CGameAppLogic::GetMyUserID();
    const bool first = users_.rows == 0;
    if (first) {
        CGameAppLogic::STRoomUserInfo own;
        own.nUserID = me;
        own.strNickName = CGameAppLogic::GetMyNickName();
        own.llGold = CGameAppLogic::GetMyGameCurrency();
        own.fWinRate = CGameAppLogic::GetMyWinRate();
        FillDataToUserListItem(own, users_.rows++);
    }
    const std::size_t limit = static_cast<std::size_t>(users_.rows + kBatchRows);
    while (users_.consumed < source.size() && users_.consumed < limit) {
        const CGameAppLogic::STRoomUserInfo& user = source[users_.consumed++];
        if (user.nUserID == me) continue;
        FillDataToUserListItem(user, users_.rows++);
    }
    if (first && loadMore_) {
        rank_list::AppendLoadMore(list, loadMore_.get(), kUsersLoadMoreTag, [this](engine::Widget* sender) {
            CallBtnLoadMore(sender, engine::TouchPhase::Ended);
        });
        users_.loadMoreAdded = true;
    }
    rank_list::DimLoadMoreWhenDone(list, users_.consumed >= source.size());
}

void CDayRankListUI::FillDataUoRankListItem(const CDayRankingLogic::STDayRankingData& entry, int index,
                                            std::int32_t rank) {
    const bool own = entry.nUserID == static_cast<std::int32_t>(CGameAppLogic::GetMyUserID());
    engine::Widget* row = rank_list::MakeRow(rankingRow_.get(),
                                             {{"Label_mingci", rank == 0 ? kNoRankText : fmt::format("{}", rank)},
                                              {"Label_nicheng", entry.strNickName},
                                              {"Label_jifen", fmt::format("{}", entry.nScore)}},
                                             own ? rank_list::kOwnRowColour : rank_list::kRowColour);
    // The index is the number of rows before this one, which places later batches ahead of the
    // load-more button at the end.
    if (row && rankingList_) rankingList_->insertItem(row, index);
}

void CDayRankListUI::FillDataToUserListItem(const CGameAppLogic::STRoomUserInfo& user, int index) {
    const bool own = user.nUserID == CGameAppLogic::GetMyUserID();
    // The win rate is a fraction: 0.25 is shown as 25.00%.
    engine::Widget* row = rank_list::MakeRow(usersRow_.get(),
                                             {{"Label_ID", fmt::format("{}", user.nUserID)},
                                              {"Label_nicheng", user.strNickName},
                                              {"Label_jifen", fmt::format("{}", user.llGold)},
                                              {"Label_cishu", fmt::format("{:.2f}%", user.fWinRate * 100)}},
                                             own ? rank_list::kOwnRowColour : rank_list::kRowColour);
    if (row && usersList_) usersList_->insertItem(row, index);
}

// Both buttons come from one template, so the tag is what tells the lists apart.
void CDayRankListUI::CallBtnLoadMore(engine::Widget* sender, engine::TouchPhase phase) {
    if (sender == nullptr || phase != engine::TouchPhase::Ended) return;
    if (sender->tag() == kUsersLoadMoreTag) {
        UpdateLayUserListViewStep();
    } else if (sender->tag() == kRankingLoadMoreTag) {
        UpdateLayActivityRankListViewStep();
    }
}

void CDayRankListUI::DelayListViewJumpToTop() {
    // Dropping a pending jump first means that two rebuilds within the delay end in a single jump,
    // timed from the later one.
    unschedule(kJumpKey);
    scheduleOnce(
        [this](float) {
            if (rankingList_) rankingList_->jumpToPercentVertical(0);
        },
        kJumpToTopDelay, kJumpKey);
}
