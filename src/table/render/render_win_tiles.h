/// Draws the winner's tiles on the result panel: the set-aside wild tiles with their count, the exposed groups
/// with the multiplier badge of each special set, the concealed hand and the winning tile, left to right in one
/// container placed at the panel's first-tile image. Main thread only.
#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "table/model/table_vocabulary.h"

class CRenderWinTiles {
public:
    static constexpr int kContainerZOrder = 10000;
    static constexpr int kBadgeZOrder = 10;
    static constexpr float kSmallScale = 0.6f;

    explicit CRenderWinTiles(engine::Node* resultLayout);
    virtual ~CRenderWinTiles();
    CRenderWinTiles(const CRenderWinTiles&) = delete;
    CRenderWinTiles& operator=(const CRenderWinTiles&) = delete;

    /// A standing result tile: 1 to 37 face up, 0 its back; null for anything else. The seat is not used.
    engine::Sprite* RenderOne(int seat, int tile);
    /// The result's tile lists: the exposed groups (tiles and count marks, each group closed by 255), the
    /// concealed hand and the winning tile.
    void RenderWinTiles(const std::vector<MjTiles>& lists);

    void DecomWinTiles(std::vector<MjTiles> lists);
    void RenderChick();
    void RenderFlatBeiShu(const MjTiles& flat);
    void RenderWinFlatTiles(const MjTiles& flat);
    void RenderWinHandTiles(const MjTiles& hand);
    void RenderWinTile();

    void setStartPos(engine::Vec2 at) { m_startPos = at; }
    engine::Vec2 getStartPos() const { return m_startPos; }
    void setbSmallSize(bool small) { m_bSmallSize = small; }
    bool getbSmallSize() const { return m_bSmallSize; }

    engine::Node* Container() const { return m_container.get(); }
    engine::Vec2 RunningPos() const { return m_pos; }
    const MjTiles& FlatTiles() const { return m_flat; }
    const MjTiles& HandTiles() const { return m_hand; }
    int WinTile() const { return m_winTile; }

private:
    /// A multiplier badge at `at` with the label of `times`, hidden for a single time.
    void addBadge(engine::Vec2 at, int times);
    void addToContainer(engine::Node* node, int z = 0);

    engine::Weak<engine::Node> m_layout;
    engine::Ref<engine::Node> m_container;
    MjTiles m_flat;
    MjTiles m_hand;
    int m_winTile = -1;
    engine::Vec2 m_pos;
    engine::Vec2 m_startPos;
    bool m_bSmallSize = false;
};
