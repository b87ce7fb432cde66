/*
 * Moves the tile sprites of the own hand and plays frame animations over the table. A discard or a
 * kong takes its tiles out of a copy of the hand, and one sorting routine then uses that copy to
 * find where the drawn tile enters and sends each sprite to its slot. Sprites are looked up in the
 * layout by tag, 0 to 13 for the hand and one more for the drawn tile, so nothing moves once the
 * layout is gone. An animation must be in the engine's cache under its name before it can be
 * played.
 */
#include "table/render/mahj_action.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/actions/composite.h"
#include "engine/actions/instant.h"
#include "engine/actions/motion.h"
#include "engine/base/log.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "table/model/game_data.h"
#include "table/model/table_layout.h"

namespace {

constexpr std::array<float, 3> kJumpHeights = {24, 16, 8};
constexpr int kHandTags = 14;
constexpr int kDrawnTag = CGameData::kDrawnTileTag;
constexpr int kFourOfAKind = 4;

constexpr int kLastPlainKong = 40;
constexpr int kWindsCode = 41;
constexpr int kNinesCode = 44;
constexpr int kFirstComboCode = 45;
constexpr int kLastComboCode = 72;

/// The tiles of each declared set, by code from 41: the winds, the dragons, the ones and the nines.
const std::array<MjTiles, 4> kDeclaredSets = {{{31, 32, 33, 34}, {35, 36, 37}, {1, 11, 21}, {9, 19, 29}}};

engine::Vec2 handStep() {
    return table_layout::kHandTileStep[Chair_Self];
}

engine::Sprite* spriteByTag(engine::Node* layout, int tag) {
    return layout ? dynamic_cast<engine::Sprite*>(layout->childByTag(tag)) : nullptr;
}

}  // namespace

// Removes the first match only, so taking out four equal tiles needs four calls.
bool DelTile(MjTiles& tiles, std::int8_t tile) {
    const auto it = std::find(tiles.begin(), tiles.end(), tile);
    if (it == tiles.end()) return false;
    tiles.erase(it);
    return true;
}

CMahjAction::CMahjAction(engine::Node* layout) : m_layout(layout) {}

void CMahjAction::PlayJumpAct(engine::Node* sprite, float t) {
    if (!sprite) return;
    sprite->stopAllActions();
    std::vector<engine::Action*> jumps;
    jumps.reserve(std::size(kJumpHeights));
    // Each hop has no displacement of its own, so the sprite lands where it took off. The time t
    // is per hop, which makes 3 t in total.
    for (float height : kJumpHeights)
        jumps.push_back(engine::JumpBy::create(t, {0, 0}, height, 1));
    sprite->runAction(engine::Sequence::create(jumps));
}

void CMahjAction::PlayMoveToAct(engine::Node* sprite, engine::Vec2 target, float t) {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->setScale(1.0f);
    sprite->runAction(engine::MoveTo::create(t, target));
}

void CMahjAction::PlayFoldAct(engine::Node* sprite, engine::Vec2 mid, engine::Vec2 target, float t) {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->setScale(1.0f);
    // Each leg takes t, so the whole fold lasts 2 t plus kFoldPause.
    sprite->runAction(engine::Sequence::create(
        {engine::MoveTo::create(t, mid), engine::DelayTime::create(kFoldPause), engine::MoveTo::create(t, target)}));
}

void CMahjAction::PlayBezierAct(engine::Node* sprite, engine::Vec2 target, float t) {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->setScale(1.0f);
    const engine::Vec2 from = sprite->position();
    // The middle point lies halfway in x, and its y is kCurveHeight itself, not an offset from the
    // start: moving from x 100 to x 300 bends at x 200.
    const engine::BezierConfig curve{from, {(from.x + target.x) / 2, kCurveHeight}, target};
    sprite->runAction(engine::BezierTo::create(t, curve));
}

// The hand must be in ascending order for this index to be the insertion point. Equal tiles are
// passed over, so a 5 in {3, 5, 8} gives 2. A tile outside 1 to 37, or one that no hand tile
// exceeds, gives -1, which no slot ever equals.
int CMahjAction::GetTakeEnterHandPos(const MjTiles& hand, int tile) const {
    if (tile < 1 || tile > 37) return -1;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (static_cast<int>(hand[i]) > tile) return static_cast<int>(i);
    }
    return -1;
}

// `hand` only decides where the drawn tile enters, while slots are counted from the sprites found,
// so both must describe the same tiles. With {3, 5, 8} and a drawn 6, tags 0 and 1 go to slots 0
// and 1, the drawn tile takes slot 2 and tag 2 goes to slot 3. A missing tag uses up no slot.
void CMahjAction::PlaySortHandCardsAct(const MjTiles& hand, int drawn, engine::Vec2 first) {
    engine::Node* layout = m_layout.get();
    CGameData* data = CGameData::GetInst();
    const engine::Vec2 step = handStep();
    const int enter = GetTakeEnterHandPos(hand, drawn);
    int slot = 0;
    bool pending = true;
    for (int i = 0; i < kHandTags; ++i) {
        if (slot == enter) {
            // The slot check comes before tile i is placed, so the drawn tile takes slot `enter` and the tiles
            // from there on move one further.
            if (engine::Sprite* take = spriteByTag(layout, kDrawnTag)) {
                // With the flag set the sprite is removed and slot stays as it is, so the tiles
                // after it leave no gap.
                if (data->getKongTakeTile()) {
                    take->removeFromParent();
                } else {
                    take->stopAllActions();
                    PlayBezierAct(take, first + step * static_cast<float>(enter), kSortTime);
                    slot = enter + 1;
                }
            }
            pending = false;
        }
        if (engine::Sprite* tile = spriteByTag(layout, i)) {
            PlayMoveToAct(tile, first + step * static_cast<float>(slot), kSortTime);
            ++slot;
        }
    }
    // The flag counts for one sort; left set, it would make a later sort remove its drawn tile as
    // well.
    data->setKongTakeTile(false);
    // The loop never met the entry slot, as when no hand tile is larger, so the drawn tile goes
    // right behind the last one placed.
    if (pending) {
        if (engine::Sprite* take = spriteByTag(layout, kDrawnTag)) {
            PlayMoveToAct(take, first + step * static_cast<float>(slot), kSortTime);
        }
    }
}

void CMahjAction::PlayAfterDisCardAct(const MjTiles& hand, int drawn, int discarded, engine::Vec2 first) {
    // Only this copy loses the tile. The discarded sprite must already be gone from tags 0 to 13,
    // or the sort would give it a slot.
    MjTiles rest = hand;
    DelTile(rest, static_cast<std::int8_t>(discarded));
    PlaySortHandCardsAct(rest, drawn, first);
}

void CMahjAction::PlayKong(const MjTiles& hand, int drawn, int code, engine::Vec2 first) {
    MjTiles rest = hand;
    // Stays empty for a code outside 1 to 72; the hand is then only sorted.
    MjTiles removed;
    if (code >= 1 && code <= kLastPlainKong) {
        removed.assign(kFourOfAKind, static_cast<std::int8_t>(code));
    } else if (code >= kWindsCode && code <= kNinesCode) {
        // Code 42, for example, picks index 1, the tiles 35, 36 and 37.
        removed = kDeclaredSets[static_cast<std::size_t>(code - kWindsCode)];
    } else if (code >= kFirstComboCode && code <= kLastComboCode) {
        removed = CGameData::GetInst()->GetCurKongTilesByType();
    }
    // Tiles the hand lacks are skipped. Code 2 turns {2, 2, 2, 5, 8} into {5, 8}, so a drawn 6
    // enters at slot 1 instead of 4.
    for (std::int8_t tile : removed)
        DelTile(rest, tile);
    PlaySortHandCardsAct(rest, drawn, first);
}

// Closes gaps without changing the order: sprites with tags 0, 2 and 5 go to slots 0, 1 and 2.
void CMahjAction::PlayHorMoveHandCardsAct(engine::Vec2 first) {
    engine::Node* layout = m_layout.get();
    int slot = 0;
    for (int tag = 0; tag < kHandTags; ++tag) {
        if (engine::Sprite* tile = spriteByTag(layout, tag)) {
            PlayMoveToAct(tile, first + handStep() * static_cast<float>(slot), kSortTime);
            ++slot;
        }
    }
}

void CMahjAni::AddAnimationToCache(const std::string& name, int frames) {
    engine::Director& director = engine::Director::instance();
    std::vector<engine::Ref<engine::SpriteFrame>> list;
    for (int i = 0; i < frames; ++i) {
        const std::string frameName = fmt::format("{}_{}.png", name, i);
        engine::SpriteFrame* frame = director.spriteFrames().find(frameName);
        // One missing frame gives up the whole animation before the cache is touched, so a
        // shortened one is never stored.
        if (!frame) {
            engine::logWarning("animation frame missing from the frame cache: {}", frameName);
            return;
        }
        list.emplace_back(frame);
    }
    director.animations().add(name, engine::Animation::create(std::move(list), kFrameDelay));
}

engine::Sprite* CMahjAni::CreateSpriteFirstFrame(const std::string& name) {
    return engine::Sprite::createWithFrameName(fmt::format("{}_0.png", name));
}

engine::Animate* CMahjAni::CreateSpriteAnimation(const std::string& name) {
    return engine::Animate::create(engine::Director::instance().animations().find(name));
}

engine::Sprite* CMahjAni::PlaySpriteAnimation(const std::string& name, engine::Node* layout, engine::Vec2 at,
                                              std::function<void(engine::Node*)> done) {
    if (!layout) return nullptr;
    engine::Sprite* sprite = CreateSpriteFirstFrame(name);
    engine::Animate* animate = CreateSpriteAnimation(name);
    // Tested before the sprite joins the layout, so a failed call leaves nothing on the table.
    if (!sprite || !animate) return nullptr;
    sprite->setPosition(at);
    layout->addChild(sprite, kEffectZOrder);
    engine::Weak<engine::Sprite> weak(sprite);
    // The callback holds the sprite weakly, so the sprite's own action does not keep it alive.
    // Nothing here removes the sprite at the end; that is left to `done` or the caller.
    sprite->runAction(engine::Sequence::create(
        {animate, engine::DelayTime::create(kAfterPause), engine::CallFunc::create([weak, done = std::move(done)] {
             if (done && weak) done(weak.get());
         })}));
    return sprite;
}
