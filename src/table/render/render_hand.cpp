/*
 * Lays out standing hands as sprites whose tags are the only link back to them: later removal and
 * resizing find a tile by seat and index, not by a stored pointer. A full render splits a freshly
 * drawn tile off the end of the list, places the rest step by step from a start that depends on
 * the seat's melds, then sets the drawn one apart. A draw during play adds just that one tile.
 * Full renders do not clear old tiles, so the caller removes those first.
 */
#include "table/render/render_hand.h"

#include <algorithm>

#include "core/game_app.h"
#include "table/model/game_data.h"
#include "table/model/table_layout.h"

namespace {

constexpr int kSeatTagStep = 100;
constexpr int kHandPeriod = 3;
constexpr int kDrawnRemainder = 2;
constexpr int kFlatZOrder = 20;
constexpr int kLeftSeatBaseZOrder = 10;
// The byte 255 becomes -1 as a signed value, which is how it sits in a tile list. Compared
// unsigned, it would never equal an entry.
constexpr std::int8_t kGroupEnd = static_cast<std::int8_t>(kNoTileByte);

// Indexes the table unchecked, as does the gap lookup below, so the seat has to be validated
// before either is called.
engine::Vec2 step(int seat) {
    return table_layout::kHandTileStep[static_cast<std::size_t>(seat)];
}

engine::Vec2 gap(int seat) {
    return table_layout::kDrawnTileGap[static_cast<std::size_t>(seat)];
}

bool onlooker() {
    return CGameApp::Inst()->getbVisitor();
}

bool validSeat(int seat) {
    return seat >= 0 && seat < kSeatCount;
}

}  // namespace

CRenderHand::CRenderHand(engine::Node* layout)
    : m_layout(layout), m_action(engine::make<CMahjAction>(layout)), m_touch(engine::make<CBTouch>(layout)) {}

CRenderHand::~CRenderHand() = default;

std::string CRenderHand::GetRes(int seat, bool faceUp) {
    if (!validSeat(seat)) return {};
    const auto s = static_cast<std::size_t>(seat);
    return faceUp ? table_layout::kStandingFaceFrame[s] : table_layout::kStandingBackFrame[s];
}

// Seat 2's drawn tile, index 15, gets tag 215. The step of 100 keeps the seats' ranges apart.
int CRenderHand::GetTag(int seat, int index) {
    return seat * kSeatTagStep + index;
}

// Seat 1 counts down and seat 3 counts up, so neighbours overlap in opposite directions: index 3
// gives 17 for seat 1 and 13 for seat 3. The other two seats share one order.
int CRenderHand::GetzOrder(int seat, int index) {
    switch (seat) {
        case 1: return kFlatZOrder - index;
        case 3: return kLeftSeatBaseZOrder + index;
        default: return kFlatZOrder;
    }
}

engine::Sprite* CRenderHand::RenderOne(int seat, int tile) {
    return makeHandTile(seat, tile, 0, {});
}

// The sprite comes back tagged and ordered but without a parent. Own tiles use the full face,
// upright; other seats use the small face turned to their side. Null means a bad seat, a value
// outside 0 to 37 or a missing frame.
engine::Sprite* CRenderHand::makeHandTile(int seat, int tile, int index, engine::Vec2 at) {
    if (!validSeat(seat)) return nullptr;
    STMahjAttr attr;
    attr.pos = at;
    attr.tag = GetTag(seat, index);
    attr.zOrder = GetzOrder(seat, index);
    if (tile == tile_faces::kBackTile) {
        attr.strRes = GetRes(seat, false);
        return CreateMahjong(attr);
    }
    if (!tile_faces::isTile(tile)) return nullptr;
    attr.strRes = GetRes(seat, true);
    if (seat == Chair_Self) {
        return CreateFacedTile(attr, tile, false, m_position->getTileInHandCardPosition(), 0);
    }
    return CreateFacedTile(attr, tile, true, m_position->getTileInCardPosition(seat), tile_faces::seatRotation(seat));
}

void CRenderHand::Render(int seat, const MjTiles& tiles) {
    if (!validSeat(seat)) return;
    engine::Node* layout = m_layout.get();
    if (!layout) return;
    const MjTiles& melds = CGameData::GetInst()->tilesInfo[static_cast<std::size_t>(seat)].vecMelds;
    // Each meld ends in one group-end byte, so counting those bytes counts the melds, and the
    // hand's start is looked up for that many.
    const int groups = static_cast<int>(std::count(melds.begin(), melds.end(), kGroupEnd));
    const engine::Vec2 first = m_position->getHandFirstCardPosition(seat, groups);
    if (seat == Chair_Self) {
        RenderSelf(tiles, layout, first);
    } else {
        RenderOthers(seat, tiles, layout, first);
    }
}

void CRenderHand::prepareOwnTile(engine::Sprite* tile) {
    if (!onlooker()) m_touch->AddTouchListener(tile);
    if (CGameData::GetInst()->getbReadyHand()) tile->setOpacity(kDimmedOpacity);
}

void CRenderHand::RenderSelf(MjTiles tiles, engine::Node* layout, engine::Vec2 first) {
    CGameData* data = CGameData::GetInst();
    int drawn = CGameData::kNone;
    // A hand waiting to discard holds 2, 5, 8, 11 or 14 tiles, a remainder of 2 by three, and its
    // last entry is the drawn tile. With 13 the remainder is 1 and nothing is split off. The list
    // is a copy, so the pop leaves the caller's hand alone.
    if (tiles.size() % kHandPeriod == kDrawnRemainder) {
        drawn = tiles.back();
        tiles.pop_back();
        data->settakeTile(drawn);
    }
    int n = 0;
    for (std::int8_t tile : tiles) {
        if (tile == kGroupEnd) continue;
        engine::Sprite* sprite = makeHandTile(Chair_Self, tile, n, first + step(Chair_Self) * static_cast<float>(n));
        // A tile that cannot be made does not use up an index, so tags and places stay contiguous.
        if (!sprite) continue;
        layout->addChild(sprite, sprite->localZOrder(), sprite->tag());
        prepareOwnTile(sprite);
        ++n;
    }
    if (drawn == CGameData::kNone) return;
    // The drawn tile starts in the next ordinary slot and then slides out by the gap. After
    // thirteen tiles it has tag 13 for a player, while an onlooker's is retagged 15.
    engine::Sprite* take = makeHandTile(Chair_Self, drawn, n, first + step(Chair_Self) * static_cast<float>(n));
    if (!take) return;
    if (onlooker()) take->setTag(kDrawnIndex);
    layout->addChild(take, take->localZOrder(), take->tag());
    m_action->PlayMoveToAct(take, take->position() + gap(Chair_Self), kDrawnSlideTime);
    prepareOwnTile(take);
}

void CRenderHand::RenderOthers(int seat, MjTiles tiles, engine::Node* layout, engine::Vec2 first) {
    int drawn = CGameData::kNone;
    if (tiles.size() % kHandPeriod == kDrawnRemainder) {
        drawn = tiles.back();
        tiles.pop_back();
    }
    int n = 0;
    for (std::int8_t tile : tiles) {
        if (tile == kGroupEnd) continue;
        engine::Sprite* sprite = makeHandTile(seat, tile, n, first + step(seat) * static_cast<float>(n));
        if (!sprite) continue;
        layout->addChild(sprite, sprite->localZOrder(), sprite->tag());
        ++n;
    }
    if (drawn == CGameData::kNone) return;
    // The draw position counts the seat's stored hand. If that holds 14 entries including the
    // drawn one, starting a step early gives thirteen steps plus the gap, just past the standing
    // tiles.
    engine::Sprite* take = makeHandTile(seat, drawn, kDrawnIndex, GetDrawPos(seat, first - step(seat)));
    if (take) layout->addChild(take, take->localZOrder(), take->tag());
}

void CRenderHand::RenderDraw(int seat, int tile, engine::Node* layout, engine::Vec2 base) {
    if (!validSeat(seat) || !layout) return;
    // The old drawn tile goes first because the new one takes the same tag.
    RemoveOldDraw(seat);
    engine::Sprite* take = makeHandTile(seat, tile, kDrawnIndex, GetDrawPos(seat, base));
    if (!take) return;
    layout->addChild(take, take->localZOrder(), take->tag());
    if (seat != Chair_Self) return;
    if (CGameData::GetInst()->getbReadyHand()) take->setOpacity(kDimmedOpacity);
    if (onlooker()) return;
    m_touch->AddTouchListener(take);
    m_action->PlayJumpAct(take, kDrawnJumpTime);
}

engine::Vec2 CRenderHand::GetDrawPos(int seat, engine::Vec2 base) {
    if (!validSeat(seat)) return base;
    const auto h = CGameData::GetInst()->tilesInfo[static_cast<std::size_t>(seat)].vecHand.size();
    return base + step(seat) * static_cast<float>(h) + gap(seat);
}

void CRenderHand::RemoveOldDraw(int seat) {
    if (engine::Node* layout = m_layout.get()) layout->removeChildByTag(GetTag(seat, kDrawnIndex));
}

void CRenderHand::DeleteAll(int seat) {
    engine::Node* layout = m_layout.get();
    if (!layout) return;
    // Covers indices 0 to 13 only; a drawn tile at index 15 is taken away by RemoveOldDraw.
    for (int i = 0; i < kHandTags; ++i)
        layout->removeChildByTag(GetTag(seat, i));
}

void CRenderHand::RestoreHandCardSizeSelf() {
    engine::Node* layout = m_layout.get();
    if (!layout) return;
    for (int i = 0; i < kHandTags; ++i) {
        // The own seat's tags equal the plain indices, so no seat offset is needed.
        if (engine::Node* tile = layout->childByTag(i)) tile->setScale(1.0f);
    }
    if (engine::Node* take = layout->childByTag(kDrawnIndex)) {
        // A jump may still be running on the drawn tile, so it is stopped before the scale is
        // reset.
        take->stopAllActions();
        take->setScale(1.0f);
    }
}

void CRenderHand::RestoreHnadCardsShow() {
    m_touch->RestoreHnadCardsShow();
}
