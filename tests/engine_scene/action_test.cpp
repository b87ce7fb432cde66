/*
 * Runs actions on nodes and checks the state they leave, midway and at the end. Most tests attach
 * a node to the fixture's scene, call runAction and then step the clock with frames or advance.
 * The first frame starts a timed action and later frames carry it forward, so frame counts here
 * are often one more than the duration suggests. The ease test drives actions by hand through
 * startWithTarget and update instead. Callbacks write to locals captured by reference, so those
 * locals must stay in scope while the clock is stepped.
 */
#include "engine/actions/actions.h"
#include "scene_fixture.h"

namespace engine::testing {
namespace {

using ActionTest = SceneFixture;

// The clock when an action started by a timer is done, by frames.
TEST_F(ActionTest, TimingIsExactOnTheClock) {
    Node* n = Node::create();
    scene->addChild(n);
    double startedAt = -1, doneAt = -1;
    n->scheduleOnce(
        [&](float) {
            startedAt = scheduler().now();
            n->runAction(Sequence::create(
                {MoveBy::create(1.5f, {90, 0}), CallFunc::create([&] { doneAt = scheduler().now(); })}));
        },
        0.5f, "start");
    advance(10);
    EXPECT_NEAR(startedAt, 0.5, 1e-4);
    // The gap must be the action's own duration. One extra frame of 1/60 s, about 0.017, would far
    // exceed the tolerance of 1e-4, so a start from a timer may not cost a frame.
    EXPECT_NEAR(doneAt - startedAt, 1.5, 1e-4);
    EXPECT_EQ(n->position(), Vec2(90, 0));
}

TEST_F(ActionTest, AMinuteOfRepeatsKeepsTime) {
    Node* n = Node::create();
    scene->addChild(n);
    int rounds = 0;
    n->runAction(
        RepeatForever::create(Sequence::create({RotateBy::create(0.7f, 90), CallFunc::create([&] { ++rounds; })})));
    // 85 rounds take 59.5 s and an 86th would end at 60.2 s. A round is 42 frames; if each lost
    // one frame at the seam, it would take 43 and only 83 rounds would fit.
    advance(60);
    // 60 s holds 85 whole rounds of 0.7 s; the first frame only starts the action.
    EXPECT_EQ(rounds, 85);
    EXPECT_EQ(n->runningActionCount(), 1u);
}

// Runs each action from the same start state, position (10, 20), scale 2, rotation 45 and opacity
// 100, and compares the result without tolerance. Expected values for relative actions therefore
// include that start: MoveBy {7, 9} ends at (17, 29), and ScaleBy 3 ends at 6. Changing the start
// state means recomputing them.
TEST_F(ActionTest, EndStatesAreExact) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<void(Node*)> check;
    };
    // The inner lambda copies x and y because it is called after at has returned; capturing them
    // by reference would leave it reading dead parameters.
    auto at = [](float x, float y) { return [=](Node* n) { EXPECT_EQ(n->position(), Vec2(x, y)); }; };
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.3f, {7, 9});
         },
         at(7, 9)},
        {"MoveBy",
         [] {
             return MoveBy::create(0.3f, {7, 9});
         },
         at(17, 29)},
        {"JumpTo",
         [] {
             return JumpTo::create(0.5f, {40, 20}, 30, 3);
         },
         at(40, 20)},
        {"JumpBy",
         [] {
             return JumpBy::create(0.5f, {40, 0}, 30, 2);
         },
         at(50, 20)},
        {"BezierTo",
         [] {
             return BezierTo::create(0.4f, {{0, 100}, {50, 200}, {80, 5}});
         },
         at(80, 5)},
        {"BezierBy",
         [] {
             // The control points are offsets from the start here, so the end is (10 + 80, 20 +
             // 5), while BezierTo with the same points ends at (80, 5).
             return BezierBy::create(0.4f, {{0, 100}, {50, 200}, {80, 5}});
         },
         at(90, 25)},
        {"ScaleTo", [] { return ScaleTo::create(0.2f, 3, 0.5f); },
         [](Node* n) {
             EXPECT_EQ(n->scaleX(), 3);
             EXPECT_EQ(n->scaleY(), 0.5f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.2f, 3); }, [](Node* n) { EXPECT_EQ(n->scale(), 6); }},
        {"RotateTo", [] { return RotateTo::create(0.2f, 350); }, [](Node* n) { EXPECT_EQ(n->rotation(), 350); }},
        {"RotateBy", [] { return RotateBy::create(0.2f, -45); }, [](Node* n) { EXPECT_EQ(n->rotation(), 0); }},
        {"FadeOut", [] { return FadeOut::create(0.2f); }, [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
        {"FadeIn", [] { return FadeIn::create(0.2f); }, [](Node* n) { EXPECT_EQ(n->opacity(), 255); }},
        {"FadeTo", [] { return FadeTo::create(0.2f, 77); }, [](Node* n) { EXPECT_EQ(n->opacity(), 77); }},
        {"TintTo",
         [] {
             return TintTo::create(0.2f, {10, 20, 30});
         },
         [](Node* n) {
             EXPECT_EQ(n->color(), (Color3B{10, 20, 30}));
         }},
        {"Hide", [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Blink", [] { return Blink::create(0.5f, 3); }, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Place",
         [] {
             return Place::create({-1, -2});
         },
         at(-1, -2)},
        {"EaseBackOut",
         [] {
             return EaseBackOut::create(MoveTo::create(0.3f, {5, 5}));
         },
         at(5, 5)},
        {"EaseExponentialOut",
         [] {
             return EaseExponentialOut::create(MoveTo::create(0.3f, {5, 5}));
         },
         at(5, 5)},
        {"Spawn",
         [] {
             // The children differ in length: the move ends at 0.2 s and must hold its end
             // position while the fade runs on to 0.5 s.
             return Spawn::create({MoveBy::create(0.2f, {1, 1}), FadeTo::create(0.5f, 9)});
         },
         [](Node* n) {
             EXPECT_EQ(n->position(), Vec2(11, 21));
             EXPECT_EQ(n->opacity(), 9);
         }},
        {"Repeat",
         [] {
             return Repeat::create(MoveBy::create(0.1f, {1, 0}), 5);
         },
         at(15, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        n->setPosition(10, 20);
        n->setScale(2);
        n->setRotation(45);
        n->setOpacity(100);
        scene->addChild(n);
        n->runAction(c.make());
        // The longest case lasts 0.5 s, so one second leaves room for the start frame and for the
        // finished action to be taken off the node.
        advance(1);
        c.check(n);
        EXPECT_EQ(n->runningActionCount(), 0u);
    }
}

TEST_F(ActionTest, MidwayStates) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(JumpBy::create(1, {100, 0}, 40, 1));
    frames(31);  // the first frame starts it; 30 more are half the time
    // One frame moves x by about 1.7, so the tolerance of 0.5 also catches a start that is a frame
    // early or late.
    EXPECT_NEAR(n->position().x, 50, 0.5);
    EXPECT_NEAR(n->position().y, 40, 0.5) << "the top of the jump";

    Node* r = Node::create();
    r->setRotation(350);
    scene->addChild(r);
    r->runAction(RotateTo::create(1, 10));  // the short way, through 360
    frames(31);
    // The turn is 20 degrees through 360, so halfway is 360, not wrapped to 0. Going the long way,
    // 340 degrees back, would give 180 here.
    EXPECT_NEAR(r->rotation(), 360, 0.5);

    Node* e = Node::create();
    scene->addChild(e);
    e->runAction(EaseExponentialOut::create(MoveBy::create(1, {100, 0})));
    frames(31);
    EXPECT_GT(e->position().x, 90) << "an ease-out covers most of the way early";
}

TEST_F(ActionTest, EasesPinBothEnds) {
    // Feeds a progress value straight to the eased action on a fresh node at the origin, with no
    // scene or clock. With a move of 100 along x, the returned position is the eased progress in
    // percent.
    auto probe = [](TimedAction* eased, float t) {
        Node* n = Node::create();
        eased->startWithTarget(n);
        eased->update(t);
        return n->position().x;
    };
    using Maker = std::function<TimedAction*(TimedAction*)>;
    const std::pair<const char*, Maker> eases[] = {
        {"ExponentialIn", [](TimedAction* a) { return EaseExponentialIn::create(a); }},
        {"ExponentialOut", [](TimedAction* a) { return EaseExponentialOut::create(a); }},
        {"ExponentialInOut", [](TimedAction* a) { return EaseExponentialInOut::create(a); }},
        {"BackOut", [](TimedAction* a) { return EaseBackOut::create(a); }},
        {"SineIn", [](TimedAction* a) { return EaseSineIn::create(a); }},
        {"SineOut", [](TimedAction* a) { return EaseSineOut::create(a); }},
        {"In", [](TimedAction* a) { return EaseIn::create(a, 2.5f); }},
        {"Out", [](TimedAction* a) { return EaseOut::create(a, 2.5f); }},
    };
    for (const auto& [name, ease] : eases) {
        SCOPED_TRACE(name);
        // Both ends are compared exactly. A bare exponential such as 2^(10(t - 1)) gives about
        // 0.001 at t = 0, which would leave x near 0.1, so such a curve needs its ends pinned.
        // Each probe builds a new action because starting one ties it to its node.
        EXPECT_EQ(probe(ease(MoveBy::create(1, {100, 0})), 0), 0);
        EXPECT_EQ(probe(ease(MoveBy::create(1, {100, 0})), 1), 100);
    }
    // The ease hands its inner action a progress above 1, so MoveBy must extrapolate and not
    // clamp.
    EXPECT_GT(probe(EaseBackOut::create(MoveBy::create(1, {100, 0})), 0.7f), 100) << "overshoots";
    EXPECT_LT(probe(EaseSineIn::create(MoveBy::create(1, {100, 0})), 0.5f), 50);
}

TEST_F(ActionTest, InstantSequencesCompleteWithinTheFrame) {
    Node* n = Node::create();
    scene->addChild(n);
    std::string order;
    // The middle callback records 'h' only if Hide has already taken effect, so the string checks
    // the order of the parts as well as their completion in a single frame.
    n->runAction(Sequence::create({CallFunc::create([&] { order += 'a'; }), Hide::create(),
                                   CallFunc::create([&] { order += n->isVisible() ? 'v' : 'h'; }), Show::create(),
                                   CallFunc::create([&] { order += 'b'; })}));
    frames(1);
    EXPECT_EQ(order, "ahb");
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->runningActionCount(), 0u);

    // Instant parts between timed ones happen in the frame that reaches them, with the frame's time carried over.
    order.clear();
    n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { order += '1'; }),
                                   DelayTime::create(0.1f), CallFunc::create([&] { order += '2'; })}));
    // One frame starts the delay and six more make 0.1 s, so '1' appears by the seventh. Another
    // six reach 0.2 s and '2'; a second start frame for the second delay would make that one late.
    frames(7);
    EXPECT_EQ(order, "1");
    frames(6);
    EXPECT_EQ(order, "12");
}

TEST_F(ActionTest, ActionsMayStopAndRemoveDuringTheirStep) {
    Node* parent = Node::create();
    scene->addChild(parent);
    // Weak does not keep the node alive, so the parent is its owner and RemoveSelf can free it
    // while its own sequence is being stepped.
    Weak<Node> child = Node::create();
    parent->addChild(child.get());
    bool after = false;
    child->runAction(
        Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { after = true; })}));
    Node* other = Node::create();
    scene->addChild(other);
    Action* victim = other->runAction(MoveBy::create(1, {100, 0}));
    Action* stopper = other->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] {
                                                             other->stopAction(victim);
                                                             other->runAction(RotateBy::create(0.1f, 30));
                                                         })}));
    (void)stopper;
    advance(0.5);
    EXPECT_FALSE(child) << "removed and freed";
    EXPECT_TRUE(after) << "the rest of the frame's instant parts still ran";
    // The victim is stopped after 0.2 of its 1 s, so it has covered about 20 of 100. The tolerance
    // of 2 allows for one frame, about 1.7.
    EXPECT_NEAR(other->position().x, 20, 2);
    EXPECT_EQ(other->rotation(), 30) << "an action started from an action runs";

    // Stopping all from inside one of them.
    Node* n = Node::create();
    scene->addChild(n);
    int later = 0;
    n->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { n->stopAllActions(); })})));
    n->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { ++later; })})));
    advance(1);
    // The stop must also reach the action that issued it, or the RepeatForever around it would
    // start another round.
    EXPECT_EQ(n->runningActionCount(), 0u);
    // The counter's rounds last 0.05 s, so at most two fit before the stop at 0.1 s. Left running,
    // it would reach nearly 20 in the full second.
    EXPECT_LE(later, 2);
}

TEST_F(ActionTest, TagsFindAndStop) {
    Node* n = Node::create();
    scene->addChild(n);
    Action* a = MoveBy::create(1, {10, 0});
    a->setTag(7);
    n->runAction(a);
    n->runAction(FadeOut::create(1));
    // The lookup returns the very object passed to runAction, not a copy.
    EXPECT_EQ(n->actionByTag(7), a);
    EXPECT_EQ(n->actionByTag(8), nullptr);
    n->stopActionByTag(7);
    EXPECT_EQ(n->actionByTag(7), nullptr);
    EXPECT_EQ(n->runningActionCount(), 1u);
    // A swing: there and back again, for ever.
    Node* swing = Node::create();
    scene->addChild(swing);
    RotateBy* there = RotateBy::create(0.5f, 40);
    // The reverse is taken before the action has ever run, so it must be built from the stored
    // angle and not from a target's state.
    swing->runAction(RepeatForever::create(Sequence::create({there, there->reverse()})));
    // The start frame and 30 more make the 0.5 s swing out. The way back needs just 30, because
    // the next part starts in the frame that ends the previous one.
    frames(31);
    EXPECT_NEAR(swing->rotation(), 40, 1e-3);
    frames(30);
    EXPECT_NEAR(swing->rotation(), 0, 1e-3);
    Node* trip = Node::create();
    scene->addChild(trip);
    MoveBy* out = MoveBy::create(0.2f, {3, -4});
    trip->runAction(Sequence::create({out, out->reverse()}));
    advance(1);
    EXPECT_EQ(trip->position(), Vec2(0, 0));

    // The sequence is cloned unstarted and only the clone is run, so its parts must be copied too.
    // The move tagged 7 was stopped before any frame passed, which leaves n at x = 0 and makes 1
    // the clone's work alone.
    Action* clone = Sequence::create({MoveBy::create(0.1f, {1, 0}), Hide::create()})->clone();
    n->runAction(clone);
    advance(1);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->position().x, 1);
}

}  // namespace
}  // namespace engine::testing
