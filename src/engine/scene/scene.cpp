/*
 * Builds the root nodes of a scene graph at the size of the visible area and paints a layer's
 * rectangle in one colour. The constructors ask the director for that size, so it has to be known
 * before a scene or layer is made. A colour layer keeps its fill in the node's own colour and
 * opacity and draws with the displayed values.
 */
#include "engine/scene/scene.h"

#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {

namespace {
// Scenes and layers span the visible area and turn about its centre.
void spanVisibleArea(Node& node) {
    node.setIgnoreAnchorForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(Director::instance().visibleSize());
}
}  // namespace

Scene* Scene::create() {
    return make<Scene>();
}

Scene::Scene() {
    spanVisibleArea(*this);
}

Layer* Layer::create() {
    return make<Layer>();
}

Layer::Layer() {
    spanVisibleArea(*this);
}

ColorLayer* ColorLayer::create(Color4B color) {
    return make<ColorLayer>(color);
}

ColorLayer* ColorLayer::create(Color4B color, Size size) {
    auto* layer = make<ColorLayer>(color);
    // The Layer constructor has already set the visible area as the size; the given size replaces
    // it.
    layer->setContentSize(size);
    return layer;
}

ColorLayer::ColorLayer(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) {
    (void)flags;
    std::uint8_t alpha = displayedOpacity();
    if (alpha == 0) return;
    // The renderer blends premultiplied colour.
    Color3B c = displayedColor();
    // The product is formed in int, so 255 * 255 fits, and the division truncates: 200 at alpha
    // 128 gives 25600 / 255 = 100.
    auto premultiply = [alpha](std::uint8_t v) { return static_cast<std::uint8_t>(v * alpha / 255); };
    Color4B color(premultiply(c.r), premultiply(c.g), premultiply(c.b), alpha);
    Size size = contentSize();
    auto corner = [&](float x, float y) {
        Vec2 p = transform.apply({x, y});
        return Vertex{p.x, p.y, color, 0, 0};
    };
    Quad quad{corner(0, size.height), corner(0, 0), corner(size.width, size.height), corner(size.width, 0)};
    renderer.drawQuad(nullptr, nullptr, BlendFunc::kAlphaPremultiplied, quad);
}

}  // namespace engine
