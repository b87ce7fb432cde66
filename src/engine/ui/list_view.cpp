/*
 * Keeps an ordered list of item references beside the scroll view's inner container and lays the
 * items out in one row or column from that order. The items' parent links decide membership:
 * reading methods first prune entries that have left the container, so indices count attached
 * items only. Changes to the items, spacing, gravity or direction end in refreshView(), which
 * resizes the container and places everything anew. For cloning, cloneSources() offers just the
 * items, and adoptClone() appends a clone by ordinary insertion, so it is recorded as well as
 * attached.
 */
#include "engine/ui/list_view.h"

#include <algorithm>

namespace engine {

ListView* ListView::create() {
    return make<ListView>();
}

ListView::ListView() {
    setBounceEnabled(false);
}

void ListView::setDirection(ScrollDirection direction) {
    // The layout runs along a single axis, so Both falls back to Vertical.
    ScrollView::setDirection(direction == ScrollDirection::Both ? ScrollDirection::Vertical : direction);
    refreshView();
}

void ListView::setItemsMargin(float spacing) {
    spacing_ = spacing;
    refreshView();
}

void ListView::setGravity(ListGravity gravity) {
    gravity_ = gravity;
    refreshView();
}

void ListView::prune() const {
    const Node* inner = innerContainer();
    std::erase_if(items_, [inner](const Ref<Widget>& item) { return item->parent() != inner; });
}

std::vector<Widget*> ListView::items() const {
    prune();
    return {items_.begin(), items_.end()};
}

std::size_t ListView::itemCount() const {
    prune();
    return items_.size();
}

std::vector<Node*> ListView::cloneSources() const {
    prune();
    return {items_.begin(), items_.end()};
}

void ListView::pushBackItem(Widget* item) {
    insertItem(item, static_cast<int>(itemCount()));
}

void ListView::insertItem(Widget* item, int index) {
    if (!item) return;
    prune();
    // Clamped after pruning, so the limit counts attached items: with three left, -2 becomes 0 and
    // 9 becomes 3, which appends.
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    // Must precede the layout, because refreshView() prunes by parent and would drop an unattached
    // item.
    innerContainer()->addChild(item);
    items_.insert(items_.begin() + index, Ref<Widget>(item));
    refreshView();
}

void ListView::removeItem(int index) {
    prune();
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    // Keeps the item alive after erase() drops the list's own reference, until it is detached
    // below.
    Ref<Widget> item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    // The selection follows its item: removing index 1 turns a selection of 3 into 2, while
    // removing the selected item leaves -1.
    if (selected_ == index) selected_ = -1;
    if (selected_ > index) --selected_;
    item->removeFromParent();
    refreshView();
}

void ListView::removeAllItems() {
    const auto old = items_;
    items_.clear();
    selected_ = -1;
    for (Widget* item : old)
        item->removeFromParent();
    refreshView();
}

Widget* ListView::item(int index) const {
    prune();
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

int ListView::indexOf(const Widget* item) const {
    prune();
    const auto found =
        std::find_if(items_.begin(), items_.end(), [item](const Ref<Widget>& entry) { return entry.get() == item; });
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void ListView::pushBackDefaultItem() {
    insertDefaultItem(static_cast<int>(itemCount()));
}

void ListView::insertDefaultItem(int index) {
    if (model_) insertItem(model_->clone(), index);
}

void ListView::refreshView() {
    prune();
    const bool vertical = direction() != ScrollDirection::Horizontal;
    const Size view = contentSize();
    float length = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Rect box = items_[i]->boundingBox();
        length += vertical ? box.size.height : box.size.width;
        if (i > 0) length += spacing_;
    }
    // Never shorter than the view, so a list with few items still starts at the top or left edge.
    Size inner =
        vertical ? Size(view.width, std::max(length, view.height)) : Size(std::max(length, view.width), view.height);
    setInnerContainerSize(inner);
    inner = innerContainerSize();

    // In a column 200 high with spacing 10, items of 40 and 60 get their lower edges at 160 and
    // 90.
    float cursor = vertical ? inner.height : 0;
    for (const auto& item : items_) {
        const Rect box = item->boundingBox();
        const Vec2 at = item->position();
        // Offsets of the anchor from the item's lower-left corner, in the parent's space.
        const Vec2 anchor{at.x - box.minX(), at.y - box.minY()};
        Vec2 place = at;
        if (vertical) {
            place.y = cursor - box.size.height + anchor.y;
            cursor -= box.size.height + spacing_;
            const float free = inner.width - box.size.width;
            const float x = gravity_ == ListGravity::Start ? 0 : gravity_ == ListGravity::Center ? free / 2 : free;
            place.x = x + anchor.x;
        } else {
            place.x = cursor + anchor.x;
            cursor += box.size.width + spacing_;
            const float free = inner.height - box.size.height;
            // Start means the top of a row, and y runs upwards, so it takes all the free space
            // here where a column's Start takes none.
            const float y = gravity_ == ListGravity::Start ? free : gravity_ == ListGravity::Center ? free / 2 : 0;
            place.y = y + anchor.y;
        }
        item->setPosition(place);
    }
}

void ListView::onTap(Vec2 world) {
    prune();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i]->isVisible() || !items_[i]->hitTest(world)) continue;
        selected_ = static_cast<int>(i);
        if (select_) {
            // The callback may release the list or replace select_, so a reference and a copy
            // outlive the call.
            Ref<ListView> keep(this);
            const auto select = select_;
            select(this, selected_);
        }
        return;
    }
}

void ListView::adoptClone(Widget* child, int z) {
    (void)z;
    pushBackItem(child);
}

Widget* ListView::makeEmpty() const {
    return ListView::create();
}

void ListView::copyFrom(const Widget& source) {
    ScrollView::copyFrom(source);
    const auto& from = static_cast<const ListView&>(source);
    spacing_ = from.spacing_;
    gravity_ = from.gravity_;
    // Cloned so that the two lists do not share one template widget.
    if (from.model_) model_ = from.model_->clone();
}

}  // namespace engine
