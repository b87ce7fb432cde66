/*
 * Draws a container with an optional colour layer and picture beneath its children, and can clip
 * them with a scissor rectangle. Both backgrounds are created on first use, added as parts at very
 * low z, and then kept for reuse. They have no layout of their own, so setContentSize() passes
 * each new size on to them.
 */
#include "engine/ui/panel.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
constexpr int kBackgroundZ = -1000;
}

Panel* Panel::create() {
    return make<Panel>();
}

Panel::Panel() {
    setAnchorPoint({0, 0});
}

// No colour only hides the layer; a later colour shows it again.
void Panel::setBackgroundColor(std::optional<Color4B> color) {
    background_ = color;
    if (!color) {
        if (colorLayer_) colorLayer_->setVisible(false);
        return;
    }
    if (!colorLayer_) {
        colorLayer_ = ColorLayer::create(*color, contentSize());
        addPart(colorLayer_, kBackgroundZ);
    }
    colorLayer_->setVisible(true);
    colorLayer_->setColor({color->r, color->g, color->b});
    // The layer takes its colour without alpha, so alpha is applied separately as opacity.
    colorLayer_->setOpacity(color->a);
    colorLayer_->setContentSize(contentSize());
}

bool Panel::setBackgroundPicture(std::string_view name, PictureSource source) {
    if (name.empty()) {
        if (picture_) picture_->clear();
        return true;
    }
    if (!picture_) {
        picture_ = Picture::create();
        picture_->setAnchorPoint({0, 0});
        // One step above the colour layer, so the colour shows through transparent parts of the
        // picture.
        addPart(picture_, kBackgroundZ + 1);
    }
    const bool loaded = picture_->load(name, source);
    picture_->setContentSize(contentSize());
    return loaded;
}

void Panel::setBackgroundNineSlice(bool on, Insets insets) {
    // Has no effect before a picture has been set, which is why copyFrom() loads the picture
    // first.
    if (picture_) picture_->setNineSlice(on, insets);
}

void Panel::setContentSize(Size size) {
    Widget::setContentSize(size);
    if (colorLayer_) colorLayer_->setContentSize(size);
    if (picture_) picture_->setContentSize(size);
}

void Panel::visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) {
    // A hidden panel pushes no scissor.
    if (!clipping_ || !isVisible()) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const Size size = contentSize();
    const Affine world = parentTransform * toParentTransform();
    // The push and pop must stay paired around the visit, or the clip would carry over to whatever
    // is drawn next.
    renderer.pushScissor(world.applyToRect(Rect(0, 0, size.width, size.height)));
    Widget::visit(renderer, parentTransform, parentFlags);
    renderer.popScissor();
}

bool Panel::clipsOut(Vec2 world) const {
    return clipping_ && !worldRect().contains(world);
}

std::string Panel::inspectPicture() const {
    return picture_ ? picture_->source() : std::string();
}

Widget* Panel::makeEmpty() const {
    return Panel::create();
}

void Panel::copyFrom(const Widget& source) {
    Widget::copyFrom(source);
    const auto& from = static_cast<const Panel&>(source);
    setBackgroundColor(from.background_);
    if (from.picture_ && !from.picture_->empty()) {
        setBackgroundPicture(from.picture_->source(), from.picture_->sourceKind());
        setBackgroundNineSlice(from.picture_->isNineSlice(), from.picture_->insets());
    }
    clipping_ = from.clipping_;
}

}  // namespace engine
