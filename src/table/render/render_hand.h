/// Draws the four hands and the drawn tiles into the table layout. Own tiles are tags 0 to n-1 in hand order
/// and the drawn tile 15; another seat s uses s x 100 plus the same. Own tiles take touches (unless the player
/// only looks on) and are dimmed while a ready hand is declared. Main thread only.
#pragma once

#include "engine/render/sprite.h"
#include "table/input/b_touch.h"
#include "table/render/mahj_action.h"
#include "table/render/render.h"

class CRenderHand : public CRender, public engine::Sprite {
public:
    static constexpr int kDrawnIndex = 15;
    static constexpr int kHandTags = 14;
    static constexpr float kDrawnSlideTime = 0.2f;
    static constexpr float kDrawnJumpTime = 0.3f;
    static constexpr std::uint8_t kDimmedOpacity = 100;

    explicit CRenderHand(engine::Node* layout);
    ~CRenderHand() override;

    /// A standing tile of the seat: 1 to 37 face up, 0 its back; null for anything else.
    engine::Sprite* RenderOne(int seat, int tile) override;
    void Render(int seat, const MjTiles& tiles) override;
    std::string GetRes(int seat, bool faceUp) override;
    int GetTag(int seat, int index) override;
    int GetzOrder(int seat, int index) override;

    /// Puts a tile drawn during play next to the seat's hand (`base` is the hand's first tile).
    void RenderDraw(int seat, int tile, engine::Node* layout, engine::Vec2 base);
    engine::Vec2 GetDrawPos(int seat, engine::Vec2 base);
    void RemoveOldDraw(int seat);
    void DeleteAll(int seat);
    void RestoreHandCardSizeSelf();
    void RestoreHnadCardsShow();

    virtual bool getbResult() const { return m_bResult; }
    virtual void setbResult(bool value) { m_bResult = value; }

    CMahjAction* Action() const { return m_action.get(); }
    CBTouch* Touch() const { return m_touch.get(); }

private:
    void RenderSelf(MjTiles tiles, engine::Node* layout, engine::Vec2 first);
    void RenderOthers(int seat, MjTiles tiles, engine::Node* layout, engine::Vec2 first);
    /// The hand tile at `index` of the seat, not yet added.
    engine::Sprite* makeHandTile(int seat, int tile, int index, engine::Vec2 at);
    void prepareOwnTile(engine::Sprite* tile);

    engine::Weak<engine::Node> m_layout;
    engine::Ref<CMahjAction> m_action;
    engine::Ref<CBTouch> m_touch;
    bool m_bResult = false;
};
