/// A sprite drawn through a shader effect, with optional extra effects drawn under it (negative order) or
/// over it (order 0 or more) as further quads of the same texture and blend function. A sprite entirely outside
/// the visible area draws nothing; that test is repeated only when its transform changes.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "table/render/effect.h"

class EffectSprite : public engine::Sprite {
public:
    /// A picture file, or null with one log line when it cannot be loaded.
    static EffectSprite* create(std::string_view file);
    static EffectSprite* createWithTexture(engine::Texture* texture);
    EffectSprite();
    ~EffectSprite() override;

    /// The effect the sprite itself is drawn with; it is fitted to this sprite first.
    void setEffect(Effect* effect);
    Effect* effect() const { return defaultEffect_.get(); }
    /// Another pass of the sprite's quad with that effect, below or above the sprite by `order`.
    void addEffect(Effect* effect, int order);
    std::size_t extraEffectCount() const { return effects_.size(); }

    void draw(engine::Renderer& renderer, const engine::Affine& transform, std::uint32_t flags) override;

private:
    struct Extra {
        int order = 0;
        engine::Ref<Effect> effect;
    };
    bool insideVisibleArea(const engine::Affine& transform);
    void drawExtra(engine::Renderer& renderer, const engine::Affine& transform, const Effect& effect) const;

    engine::Ref<Effect> defaultEffect_;
    std::vector<Extra> effects_;
    engine::Affine culledTransform_;
    bool cullKnown_ = false;
    bool inside_ = false;
};
