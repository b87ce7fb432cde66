/*
 * Builds the parts that ranking lists share: coloured rows, a load-more button and a pair of tabs.
 * Rows and buttons are clones, so the template stays unchanged for the next use. AppendLoadMore
 * leaves a mark on its button that DimLoadMoreWhenDone later looks for, so the two must keep using
 * the same field. No state is kept here between calls.
 */
#include "activities/ranking/rank_list_builder.h"

#include "engine/ui/check_box.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget.h"
#include "hall/lobby/lobby_widgets.h"

namespace rank_list {

namespace {

/// Marks a load-more clone among the rows, whatever tag its panel gives it.
constexpr std::int64_t kLoadMoreMark = 0x4c4d;

// A widget that is neither kind keeps its colour, and null falls through both casts.
void setColour(engine::Widget* widget, engine::Color4B colour) {
    if (auto* text = dynamic_cast<engine::Text*>(widget)) {
        text->setTextColor(colour);
    } else if (auto* field = dynamic_cast<engine::TextField*>(widget)) {
        field->setTextColor(colour);
    }
}

}  // namespace

engine::Widget* MakeRow(const engine::Widget* templ, std::initializer_list<Cell> cells, engine::Color4B colour) {
    if (templ == nullptr) return nullptr;
    engine::Widget* row = templ->clone();
    if (row == nullptr) return nullptr;
    row->setVisible(true);
    for (const Cell& cell : cells) {
        engine::Widget* widget = row->findByName(cell.name);
        lobby_widgets::SetText(widget, cell.text);
        setColour(widget, colour);
    }
    return row;
}

engine::Widget* AppendLoadMore(engine::ListView* list, const engine::Widget* templ, int tag,
                               std::function<void(engine::Widget*)> onTap) {
    if (list == nullptr || templ == nullptr) return nullptr;
    engine::Widget* button = templ->clone();
    if (button == nullptr) return nullptr;
    button->setVisible(true);
    button->setTag(tag);
    button->setUserValue(kLoadMoreMark);
    lobby_widgets::OnTap(button, std::move(onTap));
    list->pushBackItem(button);
    return button;
}

void DimLoadMoreWhenDone(engine::ListView* list, bool allShown) {
    // An empty list has to leave here, since its last index would be -1.
    if (list == nullptr || !allShown || list->itemCount() == 0) return;
    engine::Widget* last = list->item(static_cast<int>(list->itemCount()) - 1);
    // The check reads the user value, not the tag, so an ordinary last row stays touchable.
    if (last == nullptr || last->userValue() != kLoadMoreMark) return;
    last->setTouchEnabled(false);
    last->setBright(false);
}

void SelectTab(engine::CheckBox* chosen, engine::CheckBox* other) {
    if (chosen != nullptr) {
        chosen->setSelected(true);
        chosen->setEnabled(false);
    }
    if (other != nullptr) {
        other->setSelected(false);
        other->setEnabled(true);
    }
}

}  // namespace rank_list
