/// What the ranking panels do alike: a radio pair of tab check boxes, rows cloned from a hidden template and
/// filled by name, and a load-more button at the end of a list that grows by batches and is dimmed once the
/// whole source is shown.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/base/geometry.h"

namespace engine {
class CheckBox;
class ListView;
class Widget;
}  // namespace engine

namespace rank_list {

inline constexpr engine::Color4B kOwnRowColour{0, 255, 0, 255};
inline constexpr engine::Color4B kRowColour{255, 255, 255, 255};

/// How far one list has got through its source.
struct BatchState {
    int rows = 0;              // rows in the list, the own row included, the load-more button not
    std::size_t consumed = 0;  // source entries taken so far, shown or skipped as the own entry
    bool loadMoreAdded = false;

    void Reset() { *this = BatchState{}; }
};

/// A text shown under a name in a row.
struct Cell {
    const char* name;
    std::string text;
};

/// A shown clone of the template with each named text set and coloured; null without a template.
engine::Widget* MakeRow(const engine::Widget* templ, std::initializer_list<Cell> cells, engine::Color4B colour);

/// Appends a shown clone of the load-more template, with its tag and its tap; null without either.
engine::Widget* AppendLoadMore(engine::ListView* list, const engine::Widget* templ, int tag,
                               std::function<void(engine::Widget*)> onTap);

/// When the whole source is shown, the list's last item, if it is a load-more button (by its tag value),
/// takes no more touches and is dimmed.
void DimLoadMoreWhenDone(engine::ListView* list, bool allShown);

/// Two check boxes acting as tabs: the chosen one is selected and disabled, so tapping it again does nothing.
void SelectTab(engine::CheckBox* chosen, engine::CheckBox* other);

}  // namespace rank_list
