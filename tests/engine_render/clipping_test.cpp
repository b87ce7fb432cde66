/*
 * Checks the two ways of limiting where nodes draw, stencil clipping through ClippingNode and the
 * renderer's scissor stack, by sampling points inside and outside the allowed area. Content is a
 * box as large as the 128-point screen, so a black pixel means that it was clipped there. Small
 * blue boxes drawn afterwards show that the clip has ended. One test asks isClippedAt() instead of
 * looking at pixels.
 */
#include "engine/render/clipping_node.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

using Clipping = GlTest;

/// A full-screen red box inside a clipping node whose stencil is the square (40, 40, 40, 40).
ClippingNode* clippedRed(Node* parent, bool inverted) {
    Node* stencil = Node::create();
    box(stencil, {40, 40, 40, 40}, {255, 255, 255, 255});
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(inverted);
    box(clip, {0, 0, 128, 128}, kRed);
    parent->addChild(clip);
    return clip;
}

TEST_F(Clipping, ChildrenShowOnlyInsideTheStencilOrOnlyOutsideWhenInverted) {
    // The stencil spans 40 to 80 on both axes: (60, 60) lies inside, (20, 60) to its left and (60,
    // 100) above it.
    clippedRed(scene(), false);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({60, 60}), kRed));
    EXPECT_TRUE(near(pixelAt({20, 60}), kBlack));
    EXPECT_TRUE(near(pixelAt({60, 100}), kBlack));

    scene()->removeAllChildren();
    clippedRed(scene(), true);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({60, 60}), kBlack));
    EXPECT_TRUE(near(pixelAt({20, 60}), kRed));
}

TEST_F(Clipping, NestedClipsIntersectAndDrawingAfterwardsIsUnclipped) {
    ClippingNode* outer = clippedRed(scene(), false);
    Node* stencil = Node::create();
    box(stencil, {60, 0, 68, 128}, {255, 255, 255, 255});  // the right part of the screen
    ClippingNode* inner = ClippingNode::create(stencil);
    box(inner, {0, 0, 128, 128}, kGreen);
    // The inner stencil starts at x = 60 and the outer one ends at 80, so green is left with x
    // from 60 to 80. Its z of 1 puts it over the outer red.
    outer->addChild(inner, 1);
    box(scene(), {0, 0, 10, 10}, kBlue);
    drawFrame();

    EXPECT_TRUE(near(pixelAt({50, 60}), kRed));     // outer only
    EXPECT_TRUE(near(pixelAt({70, 60}), kGreen));   // both
    EXPECT_TRUE(near(pixelAt({100, 60}), kBlack));  // inner only
    EXPECT_TRUE(near(pixelAt({5, 5}), kBlue));
}

TEST_F(Clipping, AnAlphaThresholdDropsTheStencilsTransparentPixels) {
    // A stencil picture whose left half is transparent.
    std::vector<std::uint8_t> rgba;
    // 80 pixels make 40 points. Placed at (40, 40), the picture is transparent for x from 40 to 60
    // and opaque from 60 to 80.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            const Color4B c = x < 40 ? kClear : Color4B{255, 255, 255, 255};
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    // The reference keeps the shape alive between the rounds, as a new clipping node takes it over
    // in each.
    Ref<Sprite> shape = Sprite::createWithTexture(Texture::fromImage(*Image::fromPixels(80, 80, rgba)));
    shape->setAnchorPoint({0, 0});
    shape->setPosition(40, 40);
    for (float threshold : {1.0f, 0.5f}) {
        scene()->removeAllChildren();
        ClippingNode* clip = ClippingNode::create(shape);
        clip->setAlphaThreshold(threshold);
        box(clip, {0, 0, 128, 128}, kRed);
        scene()->addChild(clip);
        drawFrame();
        // Without a threshold the whole quad clips; with one, only its opaque half.
        EXPECT_TRUE(near(pixelAt({50, 60}), threshold < 1 ? kBlack : kRed)) << threshold;
        EXPECT_TRUE(near(pixelAt({70, 60}), kRed)) << threshold;
    }
}

TEST_F(Clipping, HitTestsAskTheClip) {
    ClippingNode* clip = clippedRed(scene(), false);
    // No frame is drawn here, so the answers come from the nodes themselves. The child is the red
    // box.
    Node* child = clip->children().front();
    EXPECT_FALSE(child->isClippedAt({60, 60}));
    EXPECT_TRUE(child->isClippedAt({20, 60}));
    clip->setInverted(true);
    EXPECT_TRUE(child->isClippedAt({60, 60}));
    EXPECT_FALSE(child->isClippedAt({20, 60}));

    clip->setPosition(40, 0);  // the stencil moves with its clipping node
    clip->setInverted(false);
    // Shifted by 40, the stencil now spans x from 80 to 120, which swaps the answers for (60, 60)
    // and (100, 60).
    EXPECT_TRUE(child->isClippedAt({60, 60}));
    EXPECT_FALSE(child->isClippedAt({100, 60}));
}

TEST_F(Clipping, ScissorsIntersectAndPopBack) {
    struct Scissored : Node {
        // Both scissors surround the whole visit, so they hold for the children too. They cover x
        // from 20 to 80 and from 50 to 128, leaving 50 to 80. Pushes and pops must balance, or the
        // blue box visited later would be cut away.
        void visit(Renderer& r, const Affine& t, std::uint32_t f) override {
            r.pushScissor({20, 20, 60, 60});
            r.pushScissor({50, 0, 78, 128});
            Node::visit(r, t, f);
            r.popScissor();
            r.popScissor();
        }
    };
    auto* node = make<Scissored>();
    box(node, {0, 0, 128, 128}, kRed);
    scene()->addChild(node);
    box(scene(), {0, 0, 10, 10}, kBlue);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({60, 60}), kRed));
    EXPECT_TRUE(near(pixelAt({30, 60}), kBlack));
    EXPECT_TRUE(near(pixelAt({100, 60}), kBlack));
    EXPECT_TRUE(near(pixelAt({5, 5}), kBlue));
}

}  // namespace
}  // namespace engine::testing
