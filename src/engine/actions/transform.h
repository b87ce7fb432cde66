/// Actions that scale and turn a node. Rotations are clockwise in degrees; RotateTo takes the shorter way round
/// and ends at exactly the angle asked for.
#pragma once

#include "engine/actions/action.h"

namespace engine {

class ScaleTo : public TimedAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY) : TimedAction(duration), endX_(scaleX), endY_(scaleY) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

/// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float factorX, float factorY) : ScaleTo(duration, 1, 1), byX_(factorX), byY_(factorY) {}
    void startWithTarget(Node* target) override;
    Action* clone() const override;
    /// Back to the scale it started from.
    ScaleBy* reverse() const;

private:
    float byX_, byY_;
};

class RotateTo : public TimedAction {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo(float duration, float degrees) : TimedAction(duration), end_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    float end_;
    float start_ = 0;
    float diff_ = 0;
};

class RotateBy : public TimedAction {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy(float duration, float degrees) : TimedAction(duration), by_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    /// The same turn the other way.
    RotateBy* reverse() const;

private:
    float by_;
    float start_ = 0;
};

}  // namespace engine
