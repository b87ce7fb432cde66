/// Draws the four rivers (the discards) into the table layout and flies a fresh discard into its river. River
/// tiles of seat s are tags 50 + s x 100 + i; a discard in flight is tag 400. Main thread only.
#pragma once

#include "table/render/mahj_action.h"
#include "table/render/render.h"

class CRenderRiver : public CRender {
public:
    static constexpr int kDiscardTag = 400;
    static constexpr int kDiscardIndex = 40;
    static constexpr int kClaimedTagBase = 401;
    static constexpr int kClaimedZOrder = 111;
    static constexpr float kFlightTime = 0.3f;

    explicit CRenderRiver(engine::Node* layout);

    /// A river tile of the seat: 1 to 37 with its face, 0 the flat back; null for anything else.
    engine::Sprite* RenderOne(int seat, int tile) override;
    void Render(int seat, const MjTiles& tiles) override;
    std::string GetRes(int seat, bool faceUp = true) override;
    engine::Vec2 GetPos(int seat, int index) override;
    int GetTag(int seat, int index) override;
    int GetzOrder(int seat, int index) override;

    /// Adds the discarded tile at `start` and sends it to the next free place of the seat's river; that
    /// place is kept as the table's `toRiverPos`.
    void RenderDisCard(int seat, int tile, engine::Node* layout, engine::Vec2 start);
    /// A claimed tile, folding from `start` through the `n`th fly point to `target`.
    void RenderCPKTile(engine::Node* layout, int tile, engine::Vec2 start, engine::Vec2 target, int n);
    /// Rivers are drawn whole each time, so there is no old river to take away.
    void RemoveOldRiver() {}

    CMahjAction* Action() const { return m_action.get(); }

private:
    engine::Weak<engine::Node> m_layout;
    engine::Ref<CMahjAction> m_action;
};
