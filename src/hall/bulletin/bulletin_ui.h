/// The bulletin bar: a strip with a loudspeaker in which each queued bulletin scrolls by once, in colour, one after
/// the other. The strip opens as a thin line, widens, lets the text run in from the right and out at the left,
/// closes, pauses a second, and takes the next bulletin. A scene shows the bar with `AttachTo`; the bar wakes on
/// every new bulletin while it is in the running scene and leaves the queue to the next scene's bar when it exits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/scene/scene.h"

namespace engine {
class ClippingNode;
class RichText;
class Sprite;
class Widget;
}  // namespace engine

class CBulletinUI : public engine::Layer {
public:
    struct TextItemData {
        std::string text;
        engine::Color3B color;
        bool operator==(const TextItemData&) const = default;
    };

    static constexpr const char* kSheet = "HallRes/BulletinUI.plist";
    static constexpr engine::Color3B kDefaultColor{255, 232, 78};
    static constexpr float kFontSize = 35;

    /// Null when the strip's pictures are missing.
    static CBulletinUI* CreateControlLayer();
    /// Makes a bar and adds it with its strip to `parent` (a scene's landscape layout) at `z`; the strip's centre
    /// stands at `position` of the parent, drawn at `scale`. Null, and nothing added, when the bar cannot be made.
    static CBulletinUI* AttachTo(engine::Node* parent, int z, engine::Vec2 position = kPosition, float scale = 1);

    engine::Widget* GetRootLayout() const { return root_.get(); }
    /// Takes the next queued bulletin and runs it; nothing when the queue is empty.
    void StartRunningAnim();
    /// Hides the bar at once (before a hand's result). The bulletin on screen stays queued and runs again later.
    void StopRunningAnim();
    void OnAnimFinished();
    void ShowTwinkleAnim(bool on);
    void InitText(std::string_view text);
    static std::vector<TextItemData> ParseStr(std::string_view text);
    bool IsRunning() const { return isRunning; }
    /// The runs of the bulletin on the strip, or null before the first.
    engine::RichText* GetRichText() const;

    void onEnter() override;
    void onExit() override;

private:
    static constexpr engine::Vec2 kPosition{480, 580};

    bool Init();
    void ListenEvent();
    void RemoveListenEvent();
    void RunScroll();
    void EndScroll();

    engine::Ref<engine::Widget> root_;
    engine::Weak<engine::ClippingNode> clip_;
    engine::Weak<engine::Sprite> stencil_;
    engine::Weak<engine::Sprite> background_;
    engine::Weak<engine::Sprite> speaker_;
    engine::Weak<engine::Sprite> wave1_;
    engine::Weak<engine::Sprite> wave2_;
    engine::Weak<engine::RichText> text_;
    bool isRunning = false;
    std::vector<std::uint64_t> listeners_;
};
