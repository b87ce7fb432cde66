/// The match ranking: the player's own row on top in blue, then the ranking in batches of ten through a
/// load-more button that is dimmed once every row is shown, with the date of the ranking. The live ranking shows
/// while the match runs, the last finished one otherwise. Its root is put into a screen's layout by the screen.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/list_view.h"
#include "engine/ui/widget.h"

class CWeekMatchRankListUI : public engine::Layer {
public:
    static constexpr const char* kLayoutName = "WeekMatchUI/WeekMatchRankList";
    static constexpr int kBatchRows = 10;
    /// Beyond this many rows a rank is no longer shown as a number.
    static constexpr int kNumberedRows = 50;
    static constexpr engine::Color4B kOwnRowColour{0, 186, 255, 255};

    static CWeekMatchRankListUI* CreateControlLayer();
    bool Init();
    engine::Widget* GetConcreteLayoutRoot() const { return root_.get(); }
    /// Registers nothing: the panel that holds the list tells it when a ranking came.
    void ListenEvent() {}

    void LoadRankList();
    void UpdateRankList();
    void FillDataToListItem(std::int32_t rank, const std::string& nickname, std::int32_t userId, std::int32_t score,
                            std::int32_t games, std::int32_t wins, int index);
    void OnBtnLoadMore(engine::Widget* sender);

    int GetFilledRows() const { return filled_; }

private:
    engine::Ref<engine::Widget> root_;
    engine::Weak<engine::ListView> list_;
    engine::Ref<engine::Widget> row_;
    engine::Ref<engine::Widget> loadMore_;
    int filled_ = 0;
    int index_ = 0;
    std::int32_t ownRank_ = 0;
    bool loadMoreAdded_ = false;
};
