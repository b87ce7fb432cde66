/// Blurs the table's own picture behind the result panel. `MakeBlur` draws the target node once into a
/// picture a quarter of the visible size, shows it scaled back to full size behind the panel, blurs it in
/// fourteen further passes, one every hundredth of a second, and then raises "evt_show_game_result" on the
/// engine's dispatcher, exactly once per blur. `DisableBlur` takes the blurred picture away again.
///
/// The maker is a child of its target and keeps it weakly. The two sprites it adds to the target stay there
/// between blurs: the blur sprite (hidden between passes) and the display sprite (removed by `DisableBlur`).
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/scene.h"

namespace engine {
class RenderTexture;
}

class EffectSprite;

class CBlurMaker : public engine::Layer {
public:
    static constexpr int kBlurSpriteTag = 0xfff1;
    static constexpr int kBlurSpriteZOrder = 3000;
    static constexpr int kDisplaySpriteTag = 0xfff2;
    static constexpr int kDisplaySpriteZOrder = 200;
    static constexpr const char* kShowResultEvent = "evt_show_game_result";
    /// The first pass draws the scene, the others blur; after the last the result may be shown.
    static constexpr int kPassCount = 15;
    static constexpr float kPassInterval = 0.01f;
    /// The picture is made at this fraction of the visible size and shown scaled back up.
    static constexpr float kPictureScale = 0.25f;
    /// The radius, in pixels of the small picture, of each blur pass.
    static constexpr float kBlurRadius = 3.0f;

    /// Null without a target.
    static CBlurMaker* create(engine::Node* target);
    CBlurMaker();
    ~CBlurMaker() override;

    void MakeBlur(float unused = 0);
    /// One pass; the timer calls it between the first and the last.
    void DoBlur(float unused = 0);
    void DisableBlur();
    void SendShowResultNotice();

    void onExit() override;

    /// Passes made in the current blur, 0 at rest.
    int passCount() const { return passes_; }
    /// The picture the display sprite shows after the last pass; null when no render texture could be made.
    engine::RenderTexture* picture() const { return pictureA_.get(); }

private:
    bool init(engine::Node* target);
    engine::Vec2 spritePosition() const;
    EffectSprite* blurSprite();

    engine::Weak<engine::Node> target_;
    engine::Ref<engine::RenderTexture> pictureA_;
    engine::Ref<engine::RenderTexture> pictureB_;
    int passes_ = 0;
};
