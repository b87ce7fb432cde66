/*
 * Feeds hand-made touches, keys and custom events to a dispatcher and compares what the listeners
 * wrote into a shared string or vector with the exact expected sequence. Touches reach nodes by
 * draw order, so the tests that touch nodes run one frame after building the tree and before the
 * first touch. A listener's onBegan decides by its return value whether it claims the touch, and
 * the later phases go to the claimers. The global dispatcher outlives a single test, so the
 * fixture's SetUp enables it and TearDown empties it.
 */
#include "engine/scene/events.h"

#include "scene_fixture.h"

namespace engine::testing {
namespace {

using EventsTest = SceneFixture;

// Clips what it holds to its own content rectangle, for hit tests.
class ClipBox : public Node {
public:
    // The point goes into node space first, where the box is upright with its corner at the
    // origin, so the answer holds when an ancestor is rotated.
    bool clipsOut(Vec2 world) const override {
        return !Rect(Vec2{}, contentSize()).contains(convertToNodeSpace(world));
    }
};

// A node whose listener claims touches inside its rectangle that no ancestor clips away, logging each phase.
TouchListener* hitListener(Node* node, std::string& log, bool swallow = true) {
    auto* l = TouchListener::create();
    l->swallowTouches = swallow;
    // Returning the hit is what claims the touch; a miss returns false and logs nothing. The
    // string is captured by reference and must live for as long as touches can still reach the
    // listener.
    l->onBegan = [node, &log](Touch* t, Event*) {
        Vec2 local = node->convertToNodeSpace(t->location());
        bool hit = Rect(Vec2{}, node->contentSize()).contains(local) && !node->isClippedAt(t->location());
        if (hit) log += node->name() + ":began ";
        return hit;
    };
    l->onMoved = [node, &log](Touch*, Event*) { log += node->name() + ":moved "; };
    l->onEnded = [node, &log](Touch*, Event*) { log += node->name() + ":ended "; };
    l->onCancelled = [node, &log](Touch*, Event*) { log += node->name() + ":cancelled "; };
    // The fixture's events() is a protected member, out of reach for a free function, so the
    // dispatcher comes from the director.
    Director::instance().events().addListener(l, node);
    return l;
}

// The rectangle is in the parent's space. The parent keeps the new node alive, so the returned raw
// pointer is good until the node is removed.
Node* box(Node* parent, const char* name, Rect r, int z = 0) {
    Node* n = Node::create();
    n->setName(name);
    n->setContentSize(r.size);
    n->setPosition(r.origin);
    parent->addChild(n, z);
    return n;
}

// Begins and ends at one spot under one touch id, without a move, so a listener that claims the
// tap logs exactly two phases.
void tap(EventDispatcher& events, Vec2 at) {
    events.touchBegan(1, at);
    events.touchEnded(1, at);
}

TEST_F(EventsTest, TouchesGoTopmostFirstThroughRotationAndClipping) {
    // Hides the fixture's vector of the same name; the listeners append to one string, which is
    // easier to compare.
    std::string log;
    // A panel turned a quarter clockwise about its centre, as the landscape screens are.
    Node* panel = box(scene, "panel", {100, 100, 200, 100});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(200, 200);
    // The 200 by 100 panel now covers x 150 to 250 and y 100 to 300 in the scene, and its own
    // origin sits at (150, 300).
    panel->setRotation(90);
    // In the panel: a clip holding a button that reaches past the clip's right edge, and a cover above it.
    auto* clip = make<ClipBox>();
    clip->setContentSize({100, 100});
    panel->addChild(clip);
    Node* button = box(clip, "button", {50, 0, 100, 50});
    Node* cover = box(panel, "cover", {60, 0, 40, 40}, 5);  // over the button's left part
    // The panel does not swallow, but it lies under the other two, so it hears a touch just when
    // neither of them has claimed and swallowed it.
    hitListener(panel, log, false);
    hitListener(button, log);
    hitListener(cover, log);
    frames(1);  // draw order

    auto world = [&](Node* n, Vec2 local) { return n->convertToWorldSpace(local); };
    struct Case {
        const char* what;
        Vec2 at;
        const char* expected;
    };
    // Along the panel's x axis, button x 5 is panel x 55, left of the cover that starts at 60.
    // Cover x 10 is panel x 70, inside both cover and button, so z decides. Button x 80 is panel x
    // 130, past the clip's edge at 100 but still on the 200 wide panel, which takes the touch
    // instead.
    const Case cases[] = {
        {"the button inside the clip", world(button, {5, 25}), "button:began button:ended "},
        {"the cover over the button", world(cover, {10, 10}), "cover:began cover:ended "},
        {"the button's clipped-away part", world(button, {80, 25}), "panel:began panel:ended "},
        {"outside everything", Vec2{5, 5}, ""},
    };
    for (const Case& c : cases) {
        log.clear();
        tap(events(), c.at);
        EXPECT_EQ(log, c.expected) << c.what;
    }
    // The panel is turned, so its untouched bounding box in the parent is tall, not wide.
    EXPECT_NEAR(panel->boundingBox().size.height, 200, 1e-3);
}

TEST_F(EventsTest, ClaimsSwallowsAndSkipsWhatCannotTakeTouches) {
    std::string log;
    Node* low = box(scene, "low", {0, 0, 100, 100});
    Node* high = box(scene, "high", {0, 0, 100, 100}, 1);
    Node* hidden = box(scene, "hidden", {0, 0, 100, 100}, 2);
    Node* offStage = Node::create();
    offStage->setName("off");
    offStage->setContentSize({100, 100});
    Node* paused = box(scene, "paused", {0, 0, 100, 100}, 3);
    hitListener(low, log);
    TouchListener* highListener = hitListener(high, log, false);
    hitListener(hidden, log);
    hitListener(offStage, log);
    hitListener(paused, log);
    hidden->setVisible(false);
    paused->pause();
    frames(1);

    // With high not swallowing, one touch has two claimers, and each later phase goes to both in
    // the order in which they claimed.
    events().touchBegan(1, {50, 50});
    events().touchMoved(1, {60, 60});
    events().touchEnded(1, {60, 60});
    EXPECT_EQ(log, "high:began low:began high:moved low:moved high:ended low:ended ")
        << "no swallowing on high: both claim; the hidden, paused and off-stage ones are skipped";

    log.clear();
    // Set long after the listener was added: the flag is read at dispatch, so it needs no new
    // registration.
    highListener->swallowTouches = true;
    tap(events(), {50, 50});
    EXPECT_EQ(log, "high:began high:ended ");

    log.clear();
    highListener->setEnabled(false);
    events().touchBegan(1, {50, 50});
    // A cancelled touch ends with onCancelled in place of onEnded, so the log must hold no
    // "ended".
    events().touchCancelled(1);
    EXPECT_EQ(log, "low:began low:cancelled ");

    log.clear();
    // The dispatcher belongs to the director and would stay off for the next test, which is why
    // SetUp enables it again.
    events().setEnabled(false);
    tap(events(), {50, 50});
    EXPECT_EQ(log, "");
}

TEST_F(EventsTest, FixedPrioritiesAroundNodeListeners) {
    std::string order;
    auto fixed = [&](int priority, char mark) {
        auto* l = TouchListener::create();
        l->onBegan = [&order, mark](Touch*, Event*) {
            order += mark;
            return false;
        };
        events().addListener(l, priority);
    };
    // Added out of order on purpose, so arrival order cannot produce the expected string. Negative
    // priorities run before node listeners and positive ones after them, lower numbers first. Each
    // callback returns false, which leaves the touch free to go on to the next.
    fixed(5, 'e');
    fixed(-1, 'b');
    fixed(1, 'd');
    fixed(-10, 'a');
    Node* n = box(scene, "n", {0, 0, 10, 10});
    auto* bound = TouchListener::create();
    bound->onBegan = [&order](Touch*, Event*) {
        order += 'c';
        return false;
    };
    events().addListener(bound, n);
    frames(1);
    events().touchBegan(1, {1, 1});
    EXPECT_EQ(order, "abcde");
}

TEST_F(EventsTest, ListenersChangeDuringDispatch) {
    std::vector<std::string> calls;
    CustomListener* second = nullptr;
    CustomListener* self = nullptr;
    // The callback captures the variables self and second by reference because both are still null
    // here; they are set before the first dispatch runs it.
    self = events().addCustomListener("ping", [&](CustomEvent*) {
        calls.push_back("self");
        events().removeListener(self);    // itself
        events().removeListener(second);  // and the next one, before its turn
        // Added while "ping" is being sent, so it is not called in this round; in the next one it
        // comes last, after "third".
        events().addCustomListener("ping", [&](CustomEvent*) { calls.push_back("added"); });
    });
    second = events().addCustomListener("ping", [&](CustomEvent*) { calls.push_back("second"); });
    events().addCustomListener(
        "ping", [&](CustomEvent* e) { calls.push_back("third:" + std::to_string(*static_cast<int*>(e->data()))); });
    // The payload travels as an untyped pointer, so sender and listener must agree that it points
    // to an int, and it must live until the dispatch returns.
    int payload = 7;
    events().dispatchCustom("ping", &payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "third:7"}));
    calls.clear();
    events().dispatchCustom("ping", &payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"third:7", "added"}));
    events().removeCustomListeners("ping");
    EXPECT_FALSE(events().hasListener("ping"));

    // A touch listener that removes the node it is bound to, and the claimed listener removed before the end.
    std::string log;
    Node* doomed = box(scene, "doomed", {0, 0, 50, 50}, 1);
    Node* below = box(scene, "below", {0, 0, 50, 50});
    auto* l = TouchListener::create();
    l->onBegan = [&](Touch*, Event*) {
        log += "doomed ";
        // The touch is still being handed out while this node leaves the tree, and it must go on
        // to the node below.
        doomed->removeFromParent();
        return false;
    };
    events().addListener(l, doomed);
    TouchListener* belowListener = hitListener(below, log);
    frames(1);
    events().touchBegan(1, {10, 10});
    // This listener has claimed touch 1. Once it is removed, the end of that touch has nobody to
    // go to, so the log stops at "below:began".
    events().removeListener(belowListener);
    events().touchEnded(1, {10, 10});
    EXPECT_EQ(log, "doomed below:began ");
}

TEST_F(EventsTest, ASeparateDispatcherKeepsItsEventsToItself) {
    Ref<EventDispatcher> own = make<EventDispatcher>();
    std::vector<std::string> heard;
    own->addCustomListener("ping", [&](CustomEvent* e) { heard.push_back("own:" + e->name()); });
    events().addCustomListener("ping", [&](CustomEvent* e) { heard.push_back("global:" + e->name()); });
    Node* owner = box(scene, "owner", {0, 0, 50, 50});
    auto* touch = TouchListener::create();
    // The comma expression records the call and then yields true, which claims the touch.
    touch->onBegan = [&](Touch*, Event*) { return heard.push_back("own:touch"), true; };
    own->addListener(touch, owner);
    frames(1);

    // The touch sent to the global dispatcher leaves no entry, as the owner's listener is
    // registered with the other one. Removing "ping" there leaves the global "ping" in place,
    // hence its second entry.
    own->dispatchCustom("ping");
    events().dispatchCustom("ping");
    events().touchBegan(1, {10, 10});
    events().touchEnded(1, {10, 10});
    own->removeCustomListeners("ping");
    events().dispatchCustom("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"own:ping", "global:ping", "global:ping"}));
    EXPECT_FALSE(own->hasListener("ping"));
    EXPECT_TRUE(events().hasListener("ping"));

    // Its node listeners follow their node like the global one's.
    own->touchBegan(2, {10, 10});
    EXPECT_EQ(heard.back(), "own:touch");
    owner->removeFromParent();
    heard.clear();
    own->touchBegan(3, {10, 10});
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventsTest, NodesTakeTheirListenersAlong) {
    std::string log;
    // Weak references do not keep the node or its listener alive, so they show when both are
    // really freed.
    Weak<Node> gone = box(scene, "gone", {0, 0, 50, 50});
    Weak<TouchListener> listener = hitListener(gone.get(), log);
    Node* parent = box(scene, "parent", {0, 0, 50, 50});
    Node* child = box(parent, "child", {0, 0, 50, 50});
    hitListener(parent, log, false);
    hitListener(child, log, false);
    frames(1);
    gone->removeFromParent();
    EXPECT_FALSE(gone);
    EXPECT_FALSE(listener) << "the dispatcher let go of a dead node's listener";

    // False takes away the parent's own listeners and leaves those below it; true also clears the
    // descendants. Neither listener swallows, so a parent listener left behind would show up in
    // the log.
    events().removeListenersOf(parent, false);
    tap(events(), {5, 5});
    EXPECT_EQ(log, "child:began child:ended ");
    log.clear();
    events().removeListenersOf(parent, true);
    tap(events(), {5, 5});
    EXPECT_EQ(log, "");
}

TEST_F(EventsTest, KeysGoToRunningListeners) {
    std::vector<std::string> got;
    Node* n = Node::create();
    auto* l = KeyboardListener::create();
    l->onReleased = [&](KeyCode k, Event* e) {
        got.push_back(k == KeyCode::Back ? "back" : "other");
        e->stopPropagation();
    };
    events().addListener(l, n);
    auto* fallback = KeyboardListener::create();
    fallback->onReleased = [&](KeyCode, Event*) { got.push_back("fallback"); };
    events().addListener(fallback, 10);
    // The second argument tells a press from a release. Both listeners set just onReleased, so the
    // press sent further down adds nothing.
    events().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(got, (std::vector<std::string>{"fallback"})) << "the node is not on stage";
    scene->addChild(n);
    got.clear();
    events().dispatchKey(KeyCode::Back, true);
    events().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(got, (std::vector<std::string>{"back"})) << "stopped before the fallback";
}

}  // namespace
}  // namespace engine::testing
