/// A picture as a widget: a file or a sheet frame, at its own size or stretched to the widget's size,
/// optionally as a nine-slice. Without a size of its own it takes the picture's size.
#pragma once

#include <string_view>

#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace engine {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(std::string_view name, PictureSource source = PictureSource::File);
    ImageView();

    bool loadPicture(std::string_view name, PictureSource source = PictureSource::File);
    const std::string& pictureName() const { return picture_->source(); }
    void setNineSlice(bool on, Insets insets = {});
    bool isNineSlice() const { return picture_->isNineSlice(); }
    /// A size given here stays when the picture changes; an empty size follows the picture again.
    void setContentSize(Size size) override;
    std::string inspectPicture() const override { return picture_->source(); }

protected:
    Widget* makeEmpty() const override;
    void copyFrom(const Widget& source) override;

private:
    Picture* picture_ = nullptr;
    bool sized_ = false;
};

}  // namespace engine
