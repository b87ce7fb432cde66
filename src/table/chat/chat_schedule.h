/// The table chat's pace: after a line is sent the counter runs from 0 to 5 over five seconds, and the chat
/// takes no new line until it is back at 5. A second, optional step takes a layout off the screen after twenty
/// seconds of waiting and asks the player to try again.
///
/// One object for the process, never part of a scene: it runs on the engine's scheduler, so its steps go on
/// across scene switches until the table scene resets it on exit. Main thread only.
#pragma once

#include "engine/base/object.h"
#include "engine/scene/node.h"

class CSchedule : public engine::Node {
public:
    static constexpr int kChatPause = 5;     // ticks between two lines
    static constexpr int kHoldOnTicks = 20;  // ticks before a held-on layout gives up
    static constexpr float kTick = 1.0f;

    static CSchedule* GetInst();

    /// A line went out: the counter starts again from 0.
    void StartChatInTime();
    void ChatInTime(float dt);
    /// Stops both steps and allows the next line at once.
    void RemoveSchedule();
    /// Starts (or stops) the twenty-tick wait for `layout`.
    void RemoveHoldOn(engine::Node* layout, bool on);
    void update(float dt) override;

    int ChatCounter() const { return m_chatCounter; }
    int HoldOnCounter() const { return m_holdOnCounter; }

private:
    void HoldOnStep(float dt);

    int m_chatCounter = kChatPause;
    int m_holdOnCounter = 0;
    engine::Weak<engine::Node> m_holdOnLayout;
};
