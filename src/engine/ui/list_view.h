/// A scroll view whose content is a row or a column of items, laid out in order with a spacing: a vertical
/// list stacks its items from the top down, a horizontal one from the left. Across the list each item sits
/// by the gravity. Items may be inserted and removed at an index; an item model (a template) is cloned for
/// default items. A tap on an item selects it and reports its index. An item removed from the inner container
/// by hand drops out of the list.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/scroll_view.h"

namespace engine {

enum class ListGravity { Start, Center, End };  // left/centre/right of a column, top/centre/bottom of a row

class ListView : public ScrollView {
public:
    using SelectCallback = std::function<void(ListView*, int index)>;

    static ListView* create();
    ListView();

    void setItemsMargin(float spacing);
    float itemsMargin() const { return spacing_; }
    void setGravity(ListGravity gravity);
    ListGravity gravity() const { return gravity_; }

    void pushBackItem(Widget* item);
    /// Past the end appends.
    void insertItem(Widget* item, int index);
    void removeItem(int index);
    void removeAllItems();
    Widget* item(int index) const;
    int indexOf(const Widget* item) const;
    std::vector<Widget*> items() const;
    std::size_t itemCount() const;

    /// The template of default items; the list keeps it, unattached.
    void setItemModel(Widget* model) { model_ = model; }
    Widget* itemModel() const { return model_.get(); }
    void pushBackDefaultItem();
    void insertDefaultItem(int index);

    /// Lays the items out again (after an item changed its size).
    void refreshView();
    int selectedIndex() const { return selected_; }
    void setSelectCallback(SelectCallback callback) { select_ = std::move(callback); }

    void setDirection(ScrollDirection direction);

protected:
    void onTap(Vec2 world) override;
    Widget* makeEmpty() const override;
    void copyFrom(const Widget& source) override;
    void adoptClone(Widget* child, int z) override;
    std::vector<Node*> cloneSources() const override;

private:
    /// Forgets items that were taken out of the inner container by other means than this list.
    void prune() const;

    mutable std::vector<Ref<Widget>> items_;
    Ref<Widget> model_;
    float spacing_ = 0;
    ListGravity gravity_ = ListGravity::Center;
    int selected_ = -1;
    SelectCallback select_;
};

}  // namespace engine
