#include "engine/drive/node_path.h"

#include <gtest/gtest.h>

#include "engine/base/object.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

class NodePath : public ::testing::Test {
protected:
    // root
    //   Panel (tag 7)
    //     Button_OK (tag 405)          <- the deep one is found by name only through Panel
    //   Button_OK (tag 9)              <- shallower than Panel/Button_OK
    //   Hidden (invisible)
    //     Secret (tag 11)
    //   Deep
    //     Inner
    //       Secret (tag 12)
    void SetUp() override {
        root = Node::create();
        panel = add(root, "Panel", 7);
        panelButton = add(panel, "Button_OK", 405);
        shallowButton = add(root, "Button_OK", 9);
        Node* hidden = add(root, "Hidden", 1);
        hidden->setVisible(false);
        add(hidden, "Secret", 11);
        deepSecret = add(add(add(root, "Deep", 2), "Inner", 3), "Secret", 12);
    }
    void TearDown() override {
        root.reset();
        FramePool::drain();
    }
    static Node* add(Node* parent, const char* name, int tag) {
        Node* node = Node::create();
        node->setName(name);
        node->setTag(tag);
        parent->addChild(node);
        return node;
    }

    Ref<Node> root;
    Node* panel = nullptr;
    Node* panelButton = nullptr;
    Node* shallowButton = nullptr;
    Node* deepSecret = nullptr;
};

TEST_F(NodePath, FindsTheShallowestVisibleMatchStepByStep) {
    const struct {
        const char* path;
        Node* expected;
    } cases[] = {
        {"Button_OK", shallowButton},      // shallower wins over the earlier, deeper one
        {"Panel/Button_OK", panelButton},  // a step searches below the one before
        {"#405", panelButton},             // by tag, at any depth
        {"#7/#405", panelButton},          //
        {"Secret", deepSecret},            // the hidden subtree is not searched
        {"Deep/Secret", deepSecret},       // steps may skip levels
    };
    for (const auto& c : cases)
        EXPECT_EQ(findByPath(root, c.path), c.expected) << c.path;
}

TEST_F(NodePath, AnswersNullForMissingHiddenOrMalformedPaths) {
    for (const char* path :
         {"", "Nothing", "Hidden", "#11", "Button_OK/Panel", "#", "#4x", "Panel//Button_OK", "Panel/", "/Panel"}) {
        EXPECT_EQ(findByPath(root, path), nullptr) << path;
    }
    EXPECT_EQ(findByPath(nullptr, "Panel"), nullptr);
}

}  // namespace
}  // namespace engine
