/// The match countdown: once a second it lowers the value left, never below 0, and announces it as the named
/// event "ROUND_MATCH_COUNT_DOWN" on the director's dispatcher, with a pointer to the value as data. It keeps
/// announcing 0 until it is stopped. It runs on the director's clock without being part of a scene.
#pragma once

#include "engine/scene/node.h"

namespace engine {
class EventDispatcher;
}

inline constexpr const char* kRoundMatchCountDownEvent = "ROUND_MATCH_COUNT_DOWN";

class CGlobalTimer : public engine::Node {
public:
    /// The value that leaves a running countdown alone.
    static constexpr int kKeepRunning = -1;

    static CGlobalTimer& Inst();
    ~CGlobalTimer() override;

    virtual int getCountDownStartNum() const { return nCountDownStartNum; }
    virtual void setCountDownStartNum(int value) { nCountDownStartNum = value; }

    /// Restarts the countdown from `seconds`; -1 is ignored.
    void StartCountDown(int seconds);
    void StopCountDownTimer();
    /// One tick: the value drops by one (to 0 at least) and is announced.
    void StartCountDownTimer(float dt);

private:
    CGlobalTimer();

    int nCountDownStartNum = 0;
    engine::EventDispatcher& dispatcher_;
};
