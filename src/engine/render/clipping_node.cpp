/*
 * Draws a node's children through a mask made from a separate stencil node, and answers hit tests
 * against that same stencil. The renderer calls must keep their order: stencil shape, clipped
 * children, end of clip.
 */
#include "engine/render/clipping_node.h"

#include "engine/render/renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = make<ClippingNode>();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!stencil_) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // `Node::visit` gets the parent's transform, but the stencil lives in this node's space and
    // needs the combined one.
    const Affine world = parentTransform * toParentTransform();
    renderer.beginStencil(alphaThreshold_);
    stencil_->visit(renderer, world, parentFlags | kTransformDirty);
    renderer.beginClipped(inverted_);
    Node::visit(renderer, parentTransform, parentFlags);
    renderer.endClip();
}

namespace {

/// Whether a point in the parent's space of `node` falls on it or on any of its visible descendants.
bool covers(const Node& node, Vec2 inParent) {
    if (!node.isVisible()) return false;
    const Vec2 local = node.toParentTransform().inverse().apply(inParent);
    const Size size = node.contentSize();
    // A node without a size can still count through its children.
    if (!size.empty() && Rect({0, 0}, size).contains(local)) return true;
    for (const Node* child : node.children())
        if (covers(*child, local)) return true;
    return false;
}

}  // namespace

bool ClippingNode::clipsOut(Vec2 world) const {
    if (!stencil_) return false;
    const Vec2 local = convertToNodeSpace(world);
    // Not inverted, a point off the stencil is clipped out; inverted, a point on it is.
    return covers(*stencil_, local) == inverted_;
}

}  // namespace engine
