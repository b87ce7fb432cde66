/// The tile movements of the table: the jump of a freshly drawn tile, a straight move, a fold for claimed tiles,
/// a curved flight for a discard, and the closing up of the own hand with the drawn tile sorted into its place.
/// Own hand tiles are found in the table layout by tag (0 to 13, the drawn tile 15). Every movement ignores a
/// null sprite and stops what the sprite was doing first. Never drawn. Main thread only.
#pragma once

#include <string>

#include "engine/actions/animate.h"
#include "engine/render/sprite.h"
#include "table/model/table_vocabulary.h"

/// Removes the first entry equal to `tile`; true when there was one.
bool DelTile(MjTiles& tiles, std::int8_t tile);

class CMahjAction : public engine::Sprite {
public:
    static constexpr float kSortTime = 0.5f;
    static constexpr float kFoldPause = 0.1f;
    /// The height, in layout coordinates, that a discard's curve bends towards.
    static constexpr float kCurveHeight = 200;

    CMahjAction() = default;
    explicit CMahjAction(engine::Node* layout);

    /// Three jumps in place of heights 24, 16 and 8, each lasting `t`.
    void PlayJumpAct(engine::Node* sprite, float t);
    void PlayMoveToAct(engine::Node* sprite, engine::Vec2 target, float t);
    /// To `mid`, a short pause, then to `target`; each leg lasts `t`.
    void PlayFoldAct(engine::Node* sprite, engine::Vec2 mid, engine::Vec2 target, float t);
    /// A cubic curve from where the sprite stands, bending up to `kCurveHeight` halfway across.
    void PlayBezierAct(engine::Node* sprite, engine::Vec2 target, float t);

    /// The index of the first hand entry greater than `tile`; -1 when none is or `tile` is no tile.
    int GetTakeEnterHandPos(const MjTiles& hand, int tile) const;
    /// Closes the own hand up and flies the drawn tile into its sorted place. `hand` is the hand as it will be
    /// once the tiles that left it are gone; `first` is where the first hand tile stands. Consumes the
    /// "kong took the drawn tile" flag.
    void PlaySortHandCardsAct(const MjTiles& hand, int drawn, engine::Vec2 first);
    void PlayAfterDisCardAct(const MjTiles& hand, int drawn, int discarded, engine::Vec2 first);
    /// As after a discard, with the tiles of the kong `code` taken out of the hand.
    void PlayKong(const MjTiles& hand, int drawn, int code, engine::Vec2 first);
    /// Moves the present own hand tiles side by side from `first`.
    void PlayHorMoveHandCardsAct(engine::Vec2 first);

private:
    engine::Weak<engine::Node> m_layout;
};

/// A sprite animation that can be cached by name and played at a point of a layout.
class CAniInter {
public:
    virtual ~CAniInter() = default;
    virtual void AddAnimationToCache(const std::string& name, int frames) = 0;
    virtual engine::Sprite* CreateSpriteFirstFrame(const std::string& name) = 0;
    virtual engine::Animate* CreateSpriteAnimation(const std::string& name) = 0;
};

class CMahjAni : public CAniInter, public engine::Sprite {
public:
    static constexpr float kFrameDelay = 0.05f;
    static constexpr float kAfterPause = 0.5f;
    static constexpr int kEffectZOrder = 200;

    /// Frames "<name>_0.png" to "<name>_<frames-1>.png" of the frame cache, cached under `name`; nothing is
    /// cached when a frame is missing.
    void AddAnimationToCache(const std::string& name, int frames) override;
    engine::Sprite* CreateSpriteFirstFrame(const std::string& name) override;
    engine::Animate* CreateSpriteAnimation(const std::string& name) override;
    /// Adds the first frame to `layout` at `at`, plays the animation, pauses, then calls `done` with the sprite.
    engine::Sprite* PlaySpriteAnimation(const std::string& name, engine::Node* layout, engine::Vec2 at,
                                        std::function<void(engine::Node*)> done);
};
