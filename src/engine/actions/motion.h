/// Actions that move a node: straight, in jumps, and along cubic curves. The "By" forms are relative to where
/// the node stands when the action starts; the "To" forms end at the given point.
#pragma once

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

class MoveBy : public TimedAction {
public:
    static MoveBy* create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : TimedAction(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    /// The same way back.
    MoveBy* reverse() const;

protected:
    Vec2 delta_;
    Vec2 start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}
    void startWithTarget(Node* target) override;
    Action* clone() const override;

private:
    Vec2 end_;
};

/// `jumps` arcs of the given height while the node travels by `delta`.
class JumpBy : public TimedAction {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : TimedAction(duration), delta_(delta), height_(height), jumps_(jumps) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    JumpBy* reverse() const;

protected:
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), end_(position) {}
    void startWithTarget(Node* target) override;
    Action* clone() const override;

private:
    Vec2 end_;
};

/// Two control points and an end; the curve starts where the node stands.
struct BezierConfig {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

/// The points are offsets from the start.
class BezierBy : public TimedAction {
public:
    static BezierBy* create(float duration, const BezierConfig& curve);
    BezierBy(float duration, const BezierConfig& curve) : TimedAction(duration), curve_(curve) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    BezierConfig curve_;
    Vec2 start_;
};

/// The points are in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& curve);
    BezierTo(float duration, const BezierConfig& curve) : BezierBy(duration, {}), absolute_(curve) {}
    void startWithTarget(Node* target) override;
    Action* clone() const override;

private:
    BezierConfig absolute_;
};

}  // namespace engine
