/*
 * Keeps a box picture and a cross picture in step with one selected flag. The constructor makes
 * both parts once; later changes of pictures, state, size or look end in `refresh`, which picks
 * the box, sizes and centres the parts and sets their tint. `sized_` records whether a caller gave
 * a size or the widget follows its box picture.
 */
#include "engine/ui/check_box.h"

namespace engine {

namespace {
constexpr Color3B kDimmed{128, 128, 128};
}

CheckBox* CheckBox::create() {
    return make<CheckBox>();
}

CheckBox* CheckBox::create(std::string_view box, std::string_view cross, PictureSource source) {
    CheckBox* check = create();
    check->loadPictures(box, {}, cross, source);
    return check;
}

CheckBox::CheckBox() {
    boxPicture_ = Picture::create();
    boxPicture_->setAnchorPoint({0.5f, 0.5f});
    addPart(boxPicture_, 0);
    crossPicture_ = Picture::create();
    crossPicture_->setAnchorPoint({0.5f, 0.5f});
    addPart(crossPicture_, 1);
    setTouchEnabled(true);
}

void CheckBox::loadPictures(std::string_view box, std::string_view boxSelected, std::string_view cross,
                            PictureSource source) {
    box_ = box;
    boxSelected_ = boxSelected;
    cross_ = cross;
    source_ = source;
    // Forgetting the shown name makes `refresh` load again even when the name is the same and only
    // the source differs.
    shownBox_.clear();
    if (cross_.empty()) {
        crossPicture_->clear();
    } else {
        crossPicture_->load(cross_, source_);
    }
    refresh();
}

void CheckBox::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    refresh();
}

void CheckBox::onClick() {
    setSelected(!selected_);
    if (select_) {
        // Runs a copy, so a callback that replaces `select_` does not destroy the function while
        // it is still running.
        const auto select = select_;
        select(this, selected_);
    }
}

void CheckBox::setContentSize(Size size) {
    sized_ = !size.empty();
    Widget::setContentSize(size);
    refresh();
}

void CheckBox::onLookChanged() {
    refresh();
}

void CheckBox::refresh() {
    const std::string& wanted = selected_ && !boxSelected_.empty() ? boxSelected_ : box_;
    if (!wanted.empty() && wanted != shownBox_) {
        boxPicture_->load(wanted, source_);
        shownBox_ = wanted;
    }
    // Goes to the base version, because the override would set `sized_` and the widget would stop
    // following its picture.
    if (!sized_ && !boxPicture_->empty()) Widget::setContentSize(boxPicture_->naturalSize());
    const Size size = contentSize();
    boxPicture_->setContentSize(size);
    boxPicture_->setPosition(size.width / 2, size.height / 2);
    crossPicture_->setPosition(size.width / 2, size.height / 2);
    crossPicture_->setVisible(selected_);
    // A selected tab is disabled on purpose and keeps its normal look.
    const bool dim = !isBright() || (!isEnabled() && !selected_);
    boxPicture_->setColor(dim ? kDimmed : Color3B::white());
    crossPicture_->setColor(dim ? kDimmed : Color3B::white());
}

std::string CheckBox::inspectPicture() const {
    return selected_ && !cross_.empty() ? cross_ : shownBox_;
}

Widget* CheckBox::makeEmpty() const {
    return CheckBox::create();
}

void CheckBox::copyFrom(const Widget& source) {
    const auto& from = static_cast<const CheckBox&>(source);
    selected_ = from.selected_;
    loadPictures(from.box_, from.boxSelected_, from.cross_, from.source_);
    Widget::copyFrom(source);
    // The empty size clears `sized_` again, so the copy follows its box picture just as the
    // original does.
    if (!from.sized_) setContentSize({});
}

}  // namespace engine
