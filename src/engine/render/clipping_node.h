/// A node that shows its children only where its stencil node draws (or only where it does not, inverted).
/// With an alpha threshold below 1 the stencil counts only its pixels whose alpha exceeds the threshold, so a
/// round picture clips round. Hit tests respect the clip by the stencil's rectangles.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);
    ClippingNode() = default;

    /// Placed in this node's space; it is drawn only into the stencil, never shown.
    void setStencil(Node* stencil) { stencil_ = stencil; }
    Node* stencil() const { return stencil_.get(); }
    /// 1 (the default) marks the stencil's whole quads; lower values drop its more transparent pixels.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float alphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) override;
    bool clipsOut(Vec2 world) const override;

private:
    Ref<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
