/*
 * Each sprite has one main effect, whose program state the base class draws with, and a list of
 * extra effects kept sorted by order. Drawing first tests the transform against the visible area,
 * then sends the extras of negative order, the sprite itself and the remaining extras. Effects are
 * fitted to the sprite when they are attached, so the texture has to be set before them.
 */
#include "table/render/effect_sprite.h"

#include <algorithm>

#include "engine/render/program.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

EffectSprite* EffectSprite::create(std::string_view file) {
    engine::Texture* texture = engine::Director::instance().textures().get(file);
    if (texture == nullptr) return nullptr;
    return createWithTexture(texture);
}

EffectSprite* EffectSprite::createWithTexture(engine::Texture* texture) {
    if (texture == nullptr) return nullptr;
    auto* sprite = engine::make<EffectSprite>();
    sprite->setTexture(texture);
    return sprite;
}

EffectSprite::EffectSprite() = default;
EffectSprite::~EffectSprite() = default;

void EffectSprite::setEffect(Effect* effect) {
    if (effect == defaultEffect_.get()) return;
    // An effect such as EffectBlur reads the texture's pixel size here and keeps only the latest
    // one, so sharing it between sprites with textures of different sizes leaves it fitted to the
    // last.
    if (effect != nullptr) effect->setTarget(this);
    defaultEffect_ = effect;
    setProgramState(effect != nullptr ? effect->getGLProgramState() : nullptr);
}

void EffectSprite::addEffect(Effect* effect, int order) {
    if (effect == nullptr) return;
    effect->setTarget(this);
    effects_.push_back({order, effect});
    // Stable, so that effects of one order draw in the order they were added.
    std::stable_sort(effects_.begin(), effects_.end(),
                     [](const Extra& a, const Extra& b) { return a.order < b.order; });
}

bool EffectSprite::insideVisibleArea(const engine::Affine& transform) {
    // The flag forces the first test, because the initial culledTransform_ could happen to equal a
    // real transform.
    if (cullKnown_ && transform == culledTransform_) return inside_;
    const engine::Director& director = engine::Director::instance();
    const engine::Rect visible(director.visibleOrigin(), director.visibleSize());
    const engine::Rect bounds = transform.applyToRect(engine::Rect({0, 0}, contentSize()));
    inside_ = visible.intersects(bounds);
    culledTransform_ = transform;
    cullKnown_ = true;
    return inside_;
}

void EffectSprite::drawExtra(engine::Renderer& renderer, const engine::Affine& transform, const Effect& effect) const {
    engine::Quad quad = localQuad();
    for (engine::Vertex* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
        const engine::Vec2 p = transform.apply({corner->x, corner->y});
        corner->x = p.x;
        corner->y = p.y;
    }
    renderer.drawQuad(texture(), effect.getGLProgramState(), blendFunc(), quad);
}

void EffectSprite::draw(engine::Renderer& renderer, const engine::Affine& transform, std::uint32_t flags) {
    if (texture() == nullptr || !insideVisibleArea(transform)) return;
    // The sorted list splits at one point: with orders -2, -1, 0 and 3, the first two are drawn
    // under the sprite and the last two over it.
    const auto firstAbove =
        std::find_if(effects_.begin(), effects_.end(), [](const Extra& extra) { return extra.order >= 0; });
    for (auto it = effects_.begin(); it != firstAbove; ++it)
        drawExtra(renderer, transform, *it->effect);
    Sprite::draw(renderer, transform, flags);
    for (auto it = firstAbove; it != effects_.end(); ++it)
        drawExtra(renderer, transform, *it->effect);
}
