/*
 * Checks the node tree: sibling order, transforms, colour cascades, lookup, ownership, lifecycle,
 * timers and clipping. Geometry, cascades and ownership are read from trees that are never put on
 * stage, while lifecycle, timers and actions need the fixture's running scene. Drawing is tested
 * by calling visit directly on probes that note their turn and flags, so no surface is needed.
 */
#include "engine/scene/node.h"

#include "engine/actions/actions.h"
#include "scene_fixture.h"

namespace engine::testing {
namespace {

using NodeTest = SceneFixture;

// Joins the names in list order without a separator, so one-letter names turn a child list into a
// short string.
std::string names(const std::vector<Node*>& nodes) {
    std::string out;
    for (const Node* n : nodes)
        out += n->name();
    return out;
}

// Records the order of drawing and the flags each draw was given.
class DrawProbe : public Node {
public:
    // Keeps a reference, so the string must outlive the probe. Several probes share one string,
    // which makes their relative order visible.
    explicit DrawProbe(std::string& order) : order_(order) {}
    void draw(Renderer&, const Affine&, std::uint32_t flags) override {
        order_ += name();
        lastFlags = flags;
    }
    // Holds the flags of the latest draw; it is not reset between visits.
    std::uint32_t lastFlags = 0;

private:
    std::string& order_;
};

TEST_F(NodeTest, ChildrenOrderByZThenArrival) {
    struct Case {
        std::vector<std::pair<const char*, int>> added;  // name, z
        int reorderIndex;                                // -1: none
        int newZ;
        const char* expected;
    };
    // Equal z keeps the order of arrival, as in "bac", where a and c share z 1. In the last case c
    // drops from 3 to -3 and moves to the front while a and b keep their places.
    const Case cases[] = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, -1, 0, "abc"}, {{{"a", 2}, {"b", -1}, {"c", 0}}, -1, 0, "bca"},
        {{{"a", 1}, {"b", 0}, {"c", 1}}, -1, 0, "bac"}, {{{"a", 0}, {"b", 0}, {"c", 0}}, 0, 5, "bca"},
        {{{"a", 3}, {"b", 3}, {"c", 3}}, 2, -3, "cab"},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        std::vector<Node*> made;
        for (auto [name, z] : c.added) {
            Node* child = Node::create();
            parent->addChild(child, z, name);
            made.push_back(child);
        }
        // The index counts in order of adding, not in sorted order, which is why the children are
        // also kept in their own list.
        if (c.reorderIndex >= 0) made[static_cast<std::size_t>(c.reorderIndex)]->setLocalZOrder(c.newZ);
        EXPECT_EQ(names(parent->children()), c.expected);
    }
}

TEST_F(NodeTest, NegativeZDrawsBelowTheParentAndSetsDrawOrder) {
    std::string order;
    auto* parent = make<DrawProbe>(order);
    parent->setName("P");
    for (auto [name, z] : {std::pair{"x", 1}, {"y", -1}, {"z", 0}, {"w", -2}}) {
        auto* child = make<DrawProbe>(order);
        parent->addChild(child, z, name);
    }
    auto* hidden = make<DrawProbe>(order);
    hidden->setVisible(false);
    parent->addChild(hidden, 0, "h");
    scene->addChild(parent);
    Renderer& renderer = director().renderer();  // the probes never use it
    // The draw counter is shared by all nodes, so a visit made outside the director starts it
    // afresh itself.
    Node::resetDrawOrder();
    // Children with negative z come first, from -2 up, then the parent, then the rest: w, y, P, z,
    // x. The hidden child must leave no "h".
    parent->visit(renderer, Affine::identity(), 0);
    EXPECT_EQ(order, "wyPzx");
    // The counter follows the same order without drawing, as the director does without a surface.
    frames(1);
    std::vector<std::uint32_t> drawn;
    for (const char* n : {"w", "y", "z", "x"})
        drawn.push_back(parent->childByName(n)->drawOrder());
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
    EXPECT_LT(parent->childByName("y")->drawOrder(), parent->drawOrder());
    EXPECT_GT(parent->childByName("z")->drawOrder(), parent->drawOrder());
}

TEST_F(NodeTest, TransformsPlaceByAnchorOrCorner) {
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 300);
    // The anchor is half the size, so the corner lies at 200 - 50 = 150 and 300 - 25 = 275. With
    // the anchor ignored, the position itself is the corner.
    EXPECT_EQ(n->boundingBox(), Rect(150, 275, 100, 50));
    n->setIgnoreAnchorForPosition(true);
    EXPECT_EQ(n->boundingBox(), Rect(200, 300, 100, 50));
    n->setIgnoreAnchorForPosition(false);

    // A quarter turn clockwise about the centre, inside a scaled and moved parent.
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    parent->setScale(2);
    parent->addChild(n);
    n->setRotation(90);
    // Seen from the centre the corner is at (-50, -25). A clockwise quarter turn maps (x, y) to
    // (y, -x), giving (-25, 50), or (175, 350) in the parent. Doubled and moved by (10, 20), it
    // ends at (360, 720).
    Vec2 corner = n->convertToWorldSpace({0, 0});  // bottom-left of the child
    EXPECT_NEAR(corner.x, 10 + 2 * (200 - 25), 1e-3);
    EXPECT_NEAR(corner.y, 20 + 2 * (300 + 50), 1e-3);
    Vec2 back = n->convertToNodeSpace(corner);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(NodeTest, VisitRecomputesOnlyWhatChanged) {
    std::string order;
    auto* parent = make<DrawProbe>(order);
    auto* child = make<DrawProbe>(order);
    parent->addChild(child);
    Renderer& renderer = director().renderer();
    // The first visit has no earlier result to reuse, so the transform counts as changed.
    parent->visit(renderer, Affine::identity(), 0);
    EXPECT_TRUE(child->lastFlags & kTransformDirty);

    parent->visit(renderer, Affine::identity(), 0);
    EXPECT_EQ(child->lastFlags, 0u) << "a frame where nothing changed";

    parent->setPosition(5, 0);
    parent->visit(renderer, Affine::identity(), 0);
    EXPECT_TRUE(child->lastFlags & kTransformDirty) << "a moved parent moves its children";
    EXPECT_EQ(child->worldTransform().tx, 5);

    // The nodes themselves are untouched here; a different incoming transform alone must force the
    // recompute.
    parent->visit(renderer, Affine::translation(0, 7), 0);
    EXPECT_TRUE(child->lastFlags & kTransformDirty) << "drawn under another transform";
    EXPECT_EQ(child->worldTransform().ty, 7);

    child->setOpacity(10);
    // Passes the same translation as the visit before, so the colour flag is the sole one
    // expected.
    parent->visit(renderer, Affine::translation(0, 7), 0);
    EXPECT_EQ(child->lastFlags, kColorDirty);
}

TEST_F(NodeTest, OpacityAndColourCascadeWhenAsked) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    EXPECT_EQ(mid->displayedOpacity(), 255) << "no cascade by default";

    // The flag sits on the node that passes its value down: root's flag reaches mid, and mid's own
    // flag is needed to reach leaf.
    root->setCascadeOpacity(true);
    mid->setCascadeOpacity(true);
    EXPECT_EQ(mid->displayedOpacity(), 128);
    leaf->setOpacity(128);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.
    EXPECT_EQ(leaf->displayedOpacity(), 64);
    root->setOpacity(0);
    EXPECT_EQ(leaf->displayedOpacity(), 0);

    root->setCascadeColor(true);
    root->setColor({255, 0, 128});
    mid->setColor({128, 255, 255});
    // Each channel multiplies on its own: red 255 * 128 / 255 = 128, green 0, blue 128 * 255 / 255
    // = 128.
    EXPECT_EQ(mid->displayedColor(), (Color3B{128, 0, 128}));
    EXPECT_EQ(leaf->displayedColor(), Color3B::white()) << "mid does not cascade colour";

    Node* late = Node::create();
    late->setOpacity(255);
    root->setOpacity(51);
    mid->addChild(late);
    EXPECT_EQ(late->displayedOpacity(), 51) << "a child added later takes the cascade";
}

TEST_F(NodeTest, FindsByNameAndTagShallowestFirst) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* deep = Node::create();
    Node* shallow = Node::create();
    root->addChild(a, 0, "a");
    a->addChild(deep, 0, "target");  // depth 2, but added first, in the first branch
    Node* b = Node::create();
    root->addChild(b, 0, "b");
    root->addChild(shallow, 5, "target");  // depth 1
    // An integer as third argument sets a tag, where a string sets a name.
    b->addChild(Node::create(), 0, 42);
    // The search goes level by level, so depth decides before the order of the branches does.
    EXPECT_EQ(root->findDescendant("target"), shallow);
    EXPECT_EQ(a->findDescendant("target"), deep);
    EXPECT_EQ(root->findDescendant("missing"), nullptr);
    EXPECT_EQ(root->childByName("target"), shallow);
    EXPECT_EQ(root->childByTag(42), nullptr) << "only direct children";
    EXPECT_NE(b->childByTag(42), nullptr);
    EXPECT_EQ(deep->scene(), nullptr);
    scene->addChild(root);
    EXPECT_EQ(deep->scene(), scene.get());
}

TEST_F(NodeTest, ParentsOwnChildren) {
    Weak<Node> child;
    {
        Ref<Node> parent = Node::create();
        child = Node::create();
        parent->addChild(child.get());
        // The pool also holds freshly created nodes. Draining it leaves the parent as the child's
        // one holder; otherwise the checks on freeing would see the pool's hold instead.
        FramePool::drain();
        ASSERT_TRUE(child) << "kept by its parent";
        parent->removeChild(child.get());
        EXPECT_FALSE(child) << "removing the last holder frees it";
        Node* again = Node::create();
        parent->addChild(again);
        child = again;
        FramePool::drain();
    }
    EXPECT_FALSE(child) << "dies with its parent";

    Node* n = Node::create();
    Node* m = Node::create();
    n->addChild(m);
    // Refused without an effect on either node, and so is the second add of m below, which would
    // otherwise list it twice.
    m->addChild(n);  // a cycle is refused
    EXPECT_EQ(n->parent(), nullptr);
    n->addChild(m);  // already has a parent
    EXPECT_EQ(n->childCount(), 1u);
}

TEST_F(NodeTest, LifecycleOnAddAndRemove) {
    auto* outer = make<LoggingNode>("outer", log);
    auto* inner = make<LoggingNode>("inner", log);
    outer->addChild(inner);
    EXPECT_TRUE(log.empty()) << "nothing runs off stage";
    scene->addChild(outer);
    // Overrides call the base first on the way in, so the inner body runs first; the base last on the way out.
    EXPECT_EQ(log, (std::vector<std::string>{"inner:enter", "outer:enter", "inner:entered", "outer:entered"}));
    EXPECT_TRUE(inner->isRunning());
    log.clear();
    // Without this reference the removal could free both nodes, and the checks after it would read
    // dead objects.
    Ref<Node> keep(outer);
    outer->removeFromParent(false);
    EXPECT_EQ(log, (std::vector<std::string>{"inner:exiting", "outer:exiting", "outer:exit", "inner:exit"}));
    EXPECT_FALSE(inner->isRunning());
}

TEST_F(NodeTest, TimersAndActionsRunOnlyWhileRunning) {
    Node* n = Node::create();
    int ticks = 0;
    // An interval of 0 fires once a frame, so ticks count the frames during which the node was
    // running. Off stage the timer is registered but waits.
    n->schedule([&](float) { ++ticks; }, 0, "tick");
    n->runAction(MoveBy::create(1, {60, 0}));
    frames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(n->position(), Vec2(0, 0));

    scene->addChild(n);
    frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_GT(n->position().x, 0);

    n->pause();
    frames(3);
    EXPECT_EQ(ticks, 3);
    n->resume();
    frames(1);
    EXPECT_EQ(ticks, 4);

    Ref<Node> keep(n);
    n->removeFromParent(false);  // no cleanup: paused, kept
    frames(2);
    EXPECT_EQ(ticks, 4);
    // Coming back on stage resumes the old timer without a new schedule call, one tick for one
    // frame.
    scene->addChild(n);
    frames(1);
    EXPECT_EQ(ticks, 5);

    n->removeFromParent(true);  // cleanup: stopped for good
    EXPECT_FALSE(n->isScheduled("tick"));
    EXPECT_EQ(n->runningActionCount(), 0u);
    scene->addChild(n);
    frames(2);
    EXPECT_EQ(ticks, 5);
}

TEST_F(NodeTest, ClippedAtAsksEveryAncestor) {
    // Clips to its own content rectangle.
    class Clip : public Node {
    public:
        bool clipsOut(Vec2 world) const override {
            return !Rect(Vec2{}, contentSize()).contains(convertToNodeSpace(world));
        }
    };
    // The plain holder between clip and leaf shows that the question travels past the direct
    // parent. Nothing is moved, so world and local coordinates are the same here.
    auto* clip = make<Clip>();
    clip->setContentSize({100, 100});
    Node* holder = Node::create();
    Node* leaf = Node::create();
    clip->addChild(holder);
    holder->addChild(leaf);
    EXPECT_FALSE(leaf->isClippedAt({50, 50}));
    EXPECT_TRUE(leaf->isClippedAt({150, 50}));
    EXPECT_FALSE(clip->isClippedAt({150, 50})) << "a clip does not clip itself";
}

}  // namespace
}  // namespace engine::testing
