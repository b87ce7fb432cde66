/*
 * Places discards by seat and index and animates tiles that are on their way to the table. A river
 * tile is made bare, and whoever asked for it then sets its position, order and tag. A fresh
 * discard flies to the place after the last stored river tile, and that target is also written to
 * the shared game data.
 */
#include "table/render/render_river.h"

#include "core/game_app.h"
#include "table/model/game_data.h"
#include "table/model/table_layout.h"

namespace {

// Starting at 50 keeps river tags clear of the hand tags, which reach 15 within a seat's hundred.
// A river has to stay below 50 tiles: index 49 of seat 0 is tag 99, and the next would be seat 1's
// first hand tag.
constexpr int kRiverTagBase = 50;
constexpr int kSeatTagStep = 100;
constexpr int kRiverZOrder = 100;
constexpr int kStrayZOrder = 10;

bool validSeat(int seat) {
    return seat >= 0 && seat < kSeatCount;
}

}  // namespace

CRenderRiver::CRenderRiver(engine::Node* layout) : m_layout(layout), m_action(engine::make<CMahjAction>(layout)) {}

std::string CRenderRiver::GetRes(int seat, bool) {
    return validSeat(seat) ? table_layout::kRiverFrame[static_cast<std::size_t>(seat)] : "";
}

engine::Vec2 CRenderRiver::GetPos(int seat, int index) {
    return m_position->getCardInRiver(seat, index);
}

int CRenderRiver::GetTag(int seat, int index) {
    return validSeat(seat) ? kRiverTagBase + seat * kSeatTagStep + index : -1;
}

// Later tiles lie over earlier ones for seats 0 and 3 and under them for seats 1 and 2. Index 5
// gives 105 or 95.
int CRenderRiver::GetzOrder(int seat, int index) {
    switch (seat) {
        case 0:
        case 3: return kRiverZOrder + index;
        case 1:
        case 2: return kRiverZOrder - index;
        default: return kStrayZOrder;
    }
}

engine::Sprite* CRenderRiver::RenderOne(int seat, int tile) {
    if (!validSeat(seat)) return nullptr;
    STMahjAttr attr;
    if (tile == tile_faces::kBackTile) {
        attr.strRes = table_layout::kFlatBackFrame[static_cast<std::size_t>(seat)];
        return CreateMahjong(attr);
    }
    if (!tile_faces::isTile(tile)) return nullptr;
    attr.strRes = GetRes(seat);
    return CreateFacedTile(attr, tile, true, m_position->getTileInCardPosition(seat), tile_faces::seatRotation(seat));
}

void CRenderRiver::Render(int seat, const MjTiles& tiles) {
    engine::Node* layout = m_layout.get();
    if (!validSeat(seat) || !layout) return;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // The index follows the list, so a tile that cannot be made leaves its place empty instead
        // of shifting the rest.
        const int index = static_cast<int>(i);
        engine::Sprite* sprite = RenderOne(seat, tiles[i]);
        if (!sprite) continue;
        sprite->setPosition(GetPos(seat, index));
        layout->addChild(sprite, GetzOrder(seat, index), GetTag(seat, index));
    }
}

void CRenderRiver::RenderDisCard(int seat, int tile, engine::Node* layout, engine::Vec2 start) {
    if (!validSeat(seat) || !layout) return;
    engine::Sprite* sprite = RenderOne(seat, tile);
    if (!sprite) return;
    sprite->setPosition(start);
    layout->addChild(sprite, GetzOrder(seat, kDiscardIndex), kDiscardTag);
    CGameData* data = CGameData::GetInst();
    const auto riverSize = data->tilesInfo[static_cast<std::size_t>(seat)].vecRiver.size();
    // With seven tiles stored the target is index 7, the eighth place. The discard must therefore
    // not have been added to the stored river yet.
    const engine::Vec2 target = GetPos(seat, static_cast<int>(riverSize));
    // Only a seated player's own discard takes the curve; an onlooker sees all four seats discard
    // in a straight line.
    if (seat == Chair_Self && !CGameApp::Inst()->getbVisitor()) {
        m_action->PlayBezierAct(sprite, target, kFlightTime);
    } else {
        m_action->PlayMoveToAct(sprite, target, kFlightTime);
    }
    data->settoRiverPos(target);
}

void CRenderRiver::RenderCPKTile(engine::Node* layout, int tile, engine::Vec2 start, engine::Vec2 target, int n) {
    if (!layout) return;
    engine::Sprite* sprite = RenderOne(Chair_Self, tile);
    if (!sprite) return;
    sprite->setPosition(start);
    // Claimed tiles use the own seat's look whoever claims them. Tags run from 401 by `n`, so
    // several can fly together, clear of the discard's 400.
    layout->addChild(sprite, kClaimedZOrder, kClaimedTagBase + n);
    m_action->PlayFoldAct(sprite, m_position->getCardFlyPosition(n), target, kFlightTime);
}
