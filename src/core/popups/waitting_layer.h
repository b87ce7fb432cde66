/// The busy overlay: a spinning bar with a note that swallows every touch while a request is out, and gives up
/// with the "msgValiBusy" message 42 s after it was shown. One instance lives for the process and is on at most
/// one parent at a time; on the landscape scenes it is turned by 90 degrees.
#pragma once

#include <functional>
#include <string>

#include "engine/base/object.h"
#include "engine/scene/scene.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class CWaittingLayer : public engine::Layer {
public:
    static constexpr int kZOrder = 4369;
    static constexpr int kTimeoutTicks = 20;
    static constexpr float kTimeoutInterval = 2.0f;
    static constexpr float kBarInterval = 0.1f;
    static constexpr float kBarStep = 45;

    /// The overlay, made and set up on the first call.
    static CWaittingLayer* CreateInstance();
    static bool HasInstance();
    /// Lets the overlay go (at exit).
    static void ReleaseInstance();

    bool init();
    /// On the running scene; the callback is not used.
    void ShowWaittingLayer(const std::string& text, const std::function<void()>& callback);
    /// On `parent`; the bar keeps turning as it was.
    void ShowWaittingLayer(engine::Node* parent, const std::string& text, const std::function<void()>& callback);
    void SetBarContent(const std::string& text);
    void SetLayDirection();
    void SetLayDirection(float degrees) { setRotation(degrees); }
    void RemoveWaittingLayer();

    engine::Sprite* GetBar() const;
    engine::Label* GetLabel() const;

private:
    void ShowOn(engine::Node* parent, const std::string& text, bool restartBar);
    void StartTimeout();
    void AnimateBar(float dt);
    void OnTimeout(float dt);

    engine::Weak<engine::Sprite> pBar;
    engine::Weak<engine::Label> pLabel;
    std::function<void()> fnTimeout;
    int nTimeoutTicks = 0;
};

/// Shows and hides the busy overlay with the loading note. A plain object rather than a node: it only forwards.
class CHoldOnLayer {
public:
    static CHoldOnLayer& GetInst();

    void ShowHoldLayer(engine::Node* node, bool show);
    /// As `ShowHoldLayer`, but nothing at all happens for a null node.
    void ShowHoldLayerHori(engine::Node* node, bool show);
    /// A watchdog that removes its node after 20 s; nothing sets its node, so it only counts.
    void RemoveHoldOn(engine::Node* node, bool start);
    void RemoveHoldOnHori(engine::Node* node, bool start);

    static constexpr int kWatchdogTicks = 20;
    static constexpr float kWatchdogInterval = 1.0f;

private:
    CHoldOnLayer() = default;
    void WatchdogTick(float dt);
    engine::Weak<engine::Node> pWatched;
    int nTicks = 0;
};
