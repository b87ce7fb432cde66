/*
 * Turns a seat number into layout coordinates by adding an entry of the constant tables to the
 * base point that `base()` fetches from `CGameData`. The hand adds a shift for its meld groups and
 * the river a grid offset, while the three face offsets leave the base point out. Except in
 * `getCardFlyPosition`, a seat indexes its table directly, so callers must pass 0 to 3.
 */
#include "table/model/sprite_position.h"

#include <array>

#include "table/model/game_data.h"
#include "table/model/table_layout.h"

namespace {

using table_layout::SeatPoints;

constexpr SeatPoints kHandFirst = {{{-425, -250}, {335, -90}, {290, 265}, {-365, 235}}};
/// Each meld group moves the hand on by this much, plus a fixed start once there is one.
constexpr SeatPoints kHandPerGroup = {{{100, 0}, {0, 75}, {-100, 0}, {0, -75}}};
constexpr SeatPoints kHandFirstGroup = {{{30, 0}, {0, 14}, {-10, 0}, {0, -14}}};
constexpr SeatPoints kRiverFirst = {{{-110, -90}, {180, -62}, {129, 147}, {-160, 124}}};
constexpr SeatPoints kMeldFirst = {{{-425, -270}, {345, -110}, {290, 265}, {-355, 245}}};
constexpr SeatPoints kMultiplierFirst = {{{-425, -285}, {320, -107}, {290, 250}, {-330, 250}}};
constexpr SeatPoints kEffect = {{{10, -125}, {200, 45}, {10, 185}, {-180, 45}}};
constexpr SeatPoints kDiscardStay = {{{0, 0}, {279, 55}, {10, 225}, {-260, 50}}};
constexpr SeatPoints kFly = {{{-30, -150}, {0, -150}, {30, -150}, {0, -160}}};
constexpr SeatPoints kSmallFace = {{{15, 27}, {20, 22}, {15, 27}, {17, 22}}};

constexpr engine::Vec2 kBao{-71, 37};
constexpr engine::Vec2 kFirstWinTile{-220, 60};
constexpr engine::Vec2 kWinMultiplierBelow{0, -15};
constexpr engine::Vec2 kStayFace{33.5f, 56.5f};

/// River rows: the first index of each, and how many tiles it starts before the first row.
struct RiverRow {
    int firstIndex;
    int kOffset;
};
// `kOffset` is `firstIndex` plus the row number. Along the row the tiles count 0 to 8, then -1 to
// 9, then -2 to 10, so the middle stays at 4. A changed row length shifts both numbers of every
// later row.
constexpr std::array<RiverRow, 4> kRiverRows = {{{0, 0}, {9, 10}, {20, 22}, {33, 36}}};
/// How a seat's rows run (along) and stack (across), in river tiles.
constexpr SeatPoints kRiverAlong = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
constexpr SeatPoints kRiverAcross = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

// Does no range check: a seat of -1 would become a huge index.
std::size_t at(int seat) {
    return static_cast<std::size_t>(seat);
}

}  // namespace

// Writes `m_base`, which is why the queries built on it are not const.
engine::Vec2 SpritePosition::base() {
    m_base = CGameData::GetInst()->getstdPoint();
    return m_base;
}

engine::Vec2 SpritePosition::getHandFirstCardPosition(int seat, int groups) {
    engine::Vec2 p = base() + kHandFirst[at(seat)];
    // Without groups the fixed start is left out as well. For seat 0 and two groups the shift is 2
    // * 100 + 30, which takes x from -425 to -195.
    if (groups != 0) p += kHandPerGroup[at(seat)] * static_cast<float>(groups) + kHandFirstGroup[at(seat)];
    return p;
}

engine::Vec2 SpritePosition::getRiverFirstCardPosition(int seat) {
    return base() + kRiverFirst[at(seat)];
}

engine::Vec2 SpritePosition::getCardInRiver(int seat, int index) {
    std::size_t row = 0;
    // Stops at the last row, so higher indexes simply run on along it.
    while (row + 1 < kRiverRows.size() && index >= kRiverRows[row + 1].firstIndex)
        ++row;
    // For seat 0 and index 12 the row is 1 and k is 12 - 10 = 2, an offset of (60, -35).
    const auto k = static_cast<float>(index - kRiverRows[row].kOffset);
    const auto r = static_cast<float>(row);
    const engine::Size cell = table_layout::kRiverTileSize[at(seat)];
    const engine::Vec2 along = kRiverAlong[at(seat)];
    const engine::Vec2 across = kRiverAcross[at(seat)];
    const engine::Vec2 offset{(along.x * k + across.x * r) * cell.width, (along.y * k + across.y * r) * cell.height};
    return getRiverFirstCardPosition(seat) + offset;
}

engine::Vec2 SpritePosition::getCPKFirstCardPosition(int seat) {
    return base() + kMeldFirst[at(seat)];
}

engine::Vec2 SpritePosition::getBeiShuFirstPosition(int seat) {
    return base() + kMultiplierFirst[at(seat)];
}

engine::Vec2 SpritePosition::getCPKTHPosition(int seat) {
    return base() + kEffect[at(seat)];
}

engine::Vec2 SpritePosition::getDisCardStayPosition(int seat) {
    return base() + kDiscardStay[at(seat)];
}

engine::Vec2 SpritePosition::getBaoPosition() {
    return base() + kBao;
}

engine::Vec2 SpritePosition::getFristWinCardPosition() {
    return base() + kFirstWinTile;
}

engine::Vec2 SpritePosition::getFirstWinBeiShuPosition() {
    return getFristWinCardPosition() + kWinMultiplierBelow;
}

engine::Vec2 SpritePosition::getCardFlyPosition(int n) {
    if (n < 0 || n >= kSeatCount) return base();
    return base() + kFly[at(n)];
}

engine::Vec2 SpritePosition::getDealingOri() {
    return base();
}

engine::Vec2 SpritePosition::getTileInHandCardPosition() const {
    return table_layout::kStandingFaceOffset;
}

engine::Vec2 SpritePosition::getTileInStayCardPosition() const {
    return kStayFace;
}

engine::Vec2 SpritePosition::getTileInCardPosition(int seat) const {
    return kSmallFace[at(seat)];
}
