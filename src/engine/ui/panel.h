/// A container widget: an optional background colour or picture (stretched or nine-slice) under its children,
/// and optional clipping of the children to its rectangle. Its anchor is the bottom-left corner.
#pragma once

#include <optional>
#include <string_view>

#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace engine {

class ColorLayer;

class Panel : public Widget {
public:
    static Panel* create();
    Panel();

    void setBackgroundColor(std::optional<Color4B> color);
    std::optional<Color4B> backgroundColor() const { return background_; }
    /// An empty name removes the picture.
    bool setBackgroundPicture(std::string_view name, PictureSource source = PictureSource::File);
    void setBackgroundNineSlice(bool on, Insets insets = {});
    Picture* backgroundPicture() const { return picture_; }

    /// Clips children to the panel's rectangle (axis-aligned in the world, as a scissor).
    void setClipping(bool clip) { clipping_ = clip; }
    bool isClipping() const { return clipping_; }

    void setContentSize(Size size) override;
    void visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) override;
    bool clipsOut(Vec2 world) const override;
    std::string inspectPicture() const override;

protected:
    Widget* makeEmpty() const override;
    void copyFrom(const Widget& source) override;

private:
    std::optional<Color4B> background_;
    ColorLayer* colorLayer_ = nullptr;
    Picture* picture_ = nullptr;
    bool clipping_ = false;
};

}  // namespace engine
