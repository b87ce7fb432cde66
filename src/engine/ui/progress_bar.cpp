#include "engine/ui/progress_bar.h"

#include <algorithm>

namespace engine {

ProgressBar* ProgressBar::create() {
    return make<ProgressBar>();
}

ProgressBar* ProgressBar::create(std::string_view picture, PictureSource source) {
    ProgressBar* bar = create();
    bar->loadPicture(picture, source);
    return bar;
}

ProgressBar::ProgressBar() {
    picture_ = Picture::create();
    picture_->setAnchorPoint({0, 0});
    addPart(picture_);
}

bool ProgressBar::loadPicture(std::string_view name, PictureSource source) {
    const bool loaded = picture_->load(name, source);
    refresh();
    return loaded;
}

void ProgressBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
    refresh();
}

void ProgressBar::setDirection(Direction direction) {
    direction_ = direction;
    refresh();
}

void ProgressBar::setContentSize(Size size) {
    sized_ = !size.empty();
    Widget::setContentSize(size);
    refresh();
}

void ProgressBar::refresh() {
    if (!sized_ && !picture_->empty()) Widget::setContentSize(picture_->naturalSize());
    picture_->setContentSize(contentSize());
    picture_->setCrop(percent_ / 100, direction_ == Direction::FromRight);
}

Widget* ProgressBar::makeEmpty() const {
    return ProgressBar::create();
}

void ProgressBar::copyFrom(const Widget& source) {
    const auto& from = static_cast<const ProgressBar&>(source);
    if (!from.picture_->empty()) picture_->load(from.picture_->source(), from.picture_->sourceKind());
    percent_ = from.percent_;
    direction_ = from.direction_;
    Widget::copyFrom(source);
    if (!from.sized_) setContentSize({});
}

}  // namespace engine
