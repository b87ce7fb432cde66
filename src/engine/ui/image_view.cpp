/*
 * Shows one picture that either sets the widget's size or is stretched to it. `sized_` decides
 * which: a non-empty size given to `setContentSize` turns it on, an empty one turns it off, and
 * `loadPicture` obeys it for each new picture.
 */
#include "engine/ui/image_view.h"

namespace engine {

ImageView* ImageView::create() {
    return make<ImageView>();
}

ImageView* ImageView::create(std::string_view name, PictureSource source) {
    ImageView* view = create();
    view->loadPicture(name, source);
    return view;
}

ImageView::ImageView() {
    picture_ = Picture::create();
    picture_->setAnchorPoint({0, 0});
    addPart(picture_);
}

bool ImageView::loadPicture(std::string_view name, PictureSource source) {
    const bool loaded = picture_->load(name, source);
    if (sized_) {
        picture_->setContentSize(contentSize());
    } else {
        // The base version leaves `sized_` false, so the next picture can change the size again.
        Widget::setContentSize(picture_->naturalSize());
    }
    return loaded;
}

void ImageView::setNineSlice(bool on, Insets insets) {
    picture_->setNineSlice(on, insets);
}

void ImageView::setContentSize(Size size) {
    sized_ = !size.empty();
    const Size shown = sized_ ? size : picture_->naturalSize();
    Widget::setContentSize(shown);
    picture_->setContentSize(shown);
}

Widget* ImageView::makeEmpty() const {
    return ImageView::create();
}

void ImageView::copyFrom(const Widget& source) {
    const auto& from = static_cast<const ImageView&>(source);
    if (!from.picture_->empty()) picture_->load(from.picture_->source(), from.picture_->sourceKind());
    picture_->setNineSlice(from.picture_->isNineSlice(), from.picture_->insets());
    Widget::copyFrom(source);
    // Brings `sized_` back to false after the base copy, so the copy follows its picture as the
    // original does.
    if (!from.sized_) setContentSize({});
}

}  // namespace engine
