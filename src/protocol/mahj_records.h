/// Records of the game server's hand play: one seat's tiles, the snapshot of a running hand sent after a
/// reconnect, and the result of a hand. Tile lists are byte lists of signed tile bytes; chairs are the server's.
/// The defaults are what a field keeps when a body runs short.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "protocol/record_io.h"

namespace Varnesk {

/// One seat's tiles (21027, and each seat of the reconnect snapshot).
struct SC_MAHJ_TITE_UP {
    std::uint8_t byChairID = 255;
    std::vector<std::int8_t> vecHandTiles;   // concealed; other seats' travel as 0
    std::vector<std::int8_t> vecMeldTiles;   // each group ends with 255
    std::vector<std::int8_t> vecRiverTiles;  // discards in order
    std::vector<std::int8_t> vecChickTiles;  // set-aside wild tiles

    static auto FieldsOf(auto& s) {
        return std::tie(s.byChairID, s.vecHandTiles, s.vecMeldTiles, s.vecRiverTiles, s.vecChickTiles);
    }
};

/// The state of a running hand, sent to a player who comes back to it (21031).
struct SC_MAHJ_INITDATA {
    std::int32_t nBet = 0;
    std::uint8_t byBankerChair = 255;
    std::uint8_t byParam3 = 255;
    std::int32_t nParam4 = -1;
    std::uint8_t byTingBaoTile = 255;  // shown only to a player who has declared a ready hand
    std::int32_t nParam6 = -1;
    std::int32_t nWallCount = -1;  // tiles left in the wall
    std::vector<SC_MAHJ_TITE_UP> vecSeats;
    std::vector<std::uint8_t> vecTingChairs;  // chairs that have declared a ready hand

    static auto FieldsOf(auto& s) {
        return std::tie(s.nBet, s.byBankerChair, s.byParam3, s.nParam4, s.byTingBaoTile, s.nParam6, s.nWallCount,
                        s.vecSeats, s.vecTingChairs);
    }
};

/// One seat's line of a result; 29 bytes.
struct stResult {
    std::uint8_t byChairID = 0;
    std::int32_t nScore = 0;  // negative for a loss
    std::int32_t nFlags = 0;
    std::int32_t nExposedKongs = 0;
    std::int32_t nConcealedKongs = 0;
    std::int32_t nParam6 = 0;
    std::int32_t nParam7 = 0;
    std::int32_t nWindKongs = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.byChairID, s.nScore, s.nFlags, s.nExposedKongs, s.nConcealedKongs, s.nParam6, s.nParam7,
                        s.nWindKongs);
    }
};

/// The result of a hand (21029).
struct SC_MAHJ_RESULT {
    std::uint8_t byWinChair = 255;  // 255: the hand ended without a winner
    std::vector<std::int8_t> vecParam2;
    std::vector<std::vector<std::int8_t>> vecTiles;
    std::uint8_t byParam4 = 0;
    std::vector<stResult> vecResults;

    static auto FieldsOf(auto& s) { return std::tie(s.byWinChair, s.vecParam2, s.vecTiles, s.byParam4, s.vecResults); }
};

}  // namespace Varnesk
