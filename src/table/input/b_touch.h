/// Touches on the player's own hand: a touch lifts the tile under it, a tap (or, with the "click" setting off,
/// a second tap on the selected tile) discards it while a discard is allowed, a tile dragged up out of the hand
/// is discarded where it is let go, and while a kong choice is open a tap sends the kong the tile belongs to.
/// Hand tiles are the table layout's children with tags 0 to n-1 in hand order; the drawn tile is tag 15.
/// Heights (the drag and release lines, the hand's own line) are in the layout's coordinates, so a turned
/// layout works the same. Dimmed tiles (opacity 100) take no action. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/scene/events.h"
#include "table/model/sprite_position.h"
#include "table/model/table_vocabulary.h"

class CBTouch : public engine::Sprite {
public:
    enum CardType { CardType_Hand = 0, CardType_Second = 1 };
    /// Where the kong choice goes: (tile or code, operation bits, request serial).
    using OpSender = std::function<void(char tile, int op, int serial)>;

    static constexpr int kNoTag = -1;
    static constexpr int kAfterDiscardTag = -2;
    static constexpr int kDrawnTag = 15;
    static constexpr int kGhostTag = 402;
    static constexpr int kLiftedZOrder = 510;
    static constexpr int kHandZOrder = 20;
    static constexpr float kLiftedScale = 1.3f;
    static constexpr std::uint8_t kDimmedOpacity = 100;
    static constexpr std::uint8_t kGhostOpacity = 150;
    static constexpr std::uint8_t kFullOpacity = 255;
    /// A dragged tile counts as let go above the hand above this height.
    static constexpr float kDragReleaseY = 150;
    /// A dragged tile follows the finger only above this height.
    static constexpr float kDragFollowY = 100;
    static constexpr const char* kDiscardEvent = "MSG_DISCARD";

    explicit CBTouch(engine::Node* layout);

    /// One swallowing listener for the tile, asked in the tile's drawing order.
    void AddTouchListener(engine::Node* tile);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    /// The first own tile (hand tiles in tag order, then the drawn tile) whose touch area holds the world
    /// point; -1 for none.
    int GetTagByTouchPoint(engine::Vec2 world);
    std::int8_t GetTileByTag(int tag);
    std::size_t GetTilesSize(int type);
    MjTiles GetTiles(int type);
    std::int8_t GetTakeTile();
    engine::Vec2 GetHandCardFristPos();

    /// Lays the own hand out with that tile lifted; -1 gives the plain layout.
    void PlayClickHandCardtoAction(int tag);
    void RestoreHnadCardsShow();
    void CloneNewCardByTag(int tag);
    void RemoveCloneCard();
    void MultiyKongOp(int tag);

    /// Forgets the touch state of an earlier hand: no selection, no drag, no ghost, no discard waiting and no
    /// dimmed tile; the own tiles stand in the plain layout. The table calls it whenever a hand starts afresh
    /// (the deal, a reconnect, another hand).
    void ResetTouchState();
    /// Kong choices go through the application object unless a sender is set here.
    void SetOpSender(OpSender sender) { m_opSender = std::move(sender); }

private:
    engine::Node* tileByTag(int tag) const;
    bool isDimmed(int tag) const;
    bool tileHit(engine::Node* tile, engine::Vec2 world) const;
    engine::Vec2 toLayout(engine::Vec2 world) const;
    void discardOrLift(int tag);
    void sendOp(char tile, int op);

    engine::Weak<engine::Node> m_layout;
    std::shared_ptr<SpritePosition> m_position;
    OpSender m_opSender;
};
