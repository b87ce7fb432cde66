/// The fixed measures of the table layout: per-seat steps, gaps and sizes that, added to the anchors of
/// `SpritePosition`, place every tile, and the frame names of the tile bodies. Indexed by client seat (0 self at
/// the bottom, 1 right, 2 opposite, 3 left). Coordinates are the layout's: x to the right, y up.
#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "table/model/table_vocabulary.h"

namespace table_layout {

using SeatPoints = std::array<engine::Vec2, kSeatCount>;
using SeatSizes = std::array<engine::Size, kSeatCount>;
using SeatFrames = std::array<const char*, kSeatCount>;

/// From one standing hand tile to the next.
inline constexpr SeatPoints kHandTileStep = {{{63, 0}, {0, 24}, {-30, 0}, {0, -24}}};
/// Extra offset of the drawn tile beyond the hand.
inline constexpr SeatPoints kDrawnTileGap = {{{20, 0}, {0, 15}, {-10, 0}, {0, -15}}};
/// From one tile of a meld group to the next.
inline constexpr SeatPoints kMeldStep = {{{30, 0}, {0, 24}, {-30, 0}, {0, -24}}};
/// The fourth tile of a kong, from the group's first tile; the own seat's lies on the second tile, raised.
inline constexpr SeatPoints kFourthTileOffset = {{{30, 10}, {0, 30}, {-30, 10}, {0, -15}}};
/// Extra space after a meld group.
inline constexpr SeatPoints kGroupGap = {{{10, 0}, {0, 10}, {-10, 0}, {0, -10}}};
/// One cell of the river grid.
inline constexpr SeatSizes kRiverTileSize = {{{30, 35}, {38, 23}, {30, 35}, {38, 23}}};

/// The room a whole meld group takes along its row.
constexpr engine::Vec2 groupStep(int seat) {
    const auto s = static_cast<std::size_t>(seat);
    return kMeldStep[s] * 3 + kGroupGap[s];
}

inline constexpr SeatFrames kStandingFaceFrame = {"Hand_0.png", "River_13.png", "River_02.png", "River_13.png"};
inline constexpr SeatFrames kStandingBackFrame = {"PutBack.png", "Hand_1.png", "Hand_2.png", "Hand_3.png"};
inline constexpr SeatFrames kRiverFrame = {"River_02.png", "River_13.png", "River_02.png", "River_13.png"};
inline constexpr SeatFrames kFlatBackFrame = {"Flat_2.png", "Flat_13.png", "Flat_2.png", "Flat_13.png"};

/// An own hand tile.
inline constexpr engine::Size kStandingTileSize{64, 97};
/// Where an own hand tile takes touches, in its own coordinates: the tile and the strip below it.
inline constexpr engine::Rect kTileHitRect{0, -30, 64, 127};

inline constexpr const char* kResultTileFrame = "Stay_Card.png";
inline constexpr const char* kResultBackFrame = "PutBack.png";
inline constexpr engine::Vec2 kResultFaceOffset{33.5f, 58.5f};
inline constexpr engine::Vec2 kStandingFaceOffset{33.5f, 35.5f};

/// The first operation button, from the layout's centre.
inline constexpr engine::Vec2 kOpButtonOffset{200, -100};
/// An operation button; its width is also their spacing.
inline constexpr engine::Size kOpButtonSize{130, 130};

}  // namespace table_layout
