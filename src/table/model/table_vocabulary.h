/// The words every part of the table speaks: the tile byte, the client seat and its conversion from a server
/// chair, the operation bits exchanged with the game server and the codes of the regional special sets. A tile
/// list is a vector of signed tile bytes; a meld list closes each group with the separator 255.
#pragma once

#include <cstdint>
#include <vector>

/// A tile byte. Signed in memory and one byte on the wire, where "no tile" is 255.
enum EMjTile : std::int8_t {
    MjTile_W1 = 1,
    MjTile_W2,
    MjTile_W3,
    MjTile_W4,
    MjTile_W5,
    MjTile_W6,
    MjTile_W7,
    MjTile_W8,
    MjTile_W9,
    MjTile_B1 = 11,
    MjTile_B2,
    MjTile_B3,
    MjTile_B4,
    MjTile_B5,
    MjTile_B6,
    MjTile_B7,
    MjTile_B8,
    MjTile_B9,
    // 21 is also the wild tile of the special sets.
    MjTile_T1 = 21,
    MjTile_T2,
    MjTile_T3,
    MjTile_T4,
    MjTile_T5,
    MjTile_T6,
    MjTile_T7,
    MjTile_T8,
    MjTile_T9,
    MjTile_WindD = 31,
    MjTile_WindN,
    MjTile_WindX,
    MjTile_WindB,  // east, south, west, north
    MjTile_DragonZ = 35,
    MjTile_DragonF,
    MjTile_DragonB,
    MjTile_None = -1,  // 255 on the wire; also the separator after each meld group
};

using MjTiles = std::vector<std::int8_t>;

/// The unsigned form of "no tile", as single tile fields of the messages carry it.
inline constexpr std::uint8_t kNoTileByte = 255;
inline constexpr std::int8_t kWildTile = MjTile_T1;
inline constexpr int kFirstTile = 1;
inline constexpr int kLastTile = 37;

/// Whether a value names a real tile; 10, 20, 30 and everything above 37 do not.
constexpr bool IsTile(int value) {
    return value >= kFirstTile && value <= kLastTile && value % 10 != 0;
}

/// The seat as this client shows it.
enum EClientChair : std::int8_t {
    Chair_Self = 0,  // bottom
    Chair_Right = 1,
    Chair_Opposite = 2,  // top
    Chair_Left = 3,
};
inline constexpr int kSeatCount = 4;
/// Whether a seat number names one of the four seats. Seats often travel as char, which is signed on some
/// platforms and not on others; taken as an int, -1 and its unsigned reading are both out of range.
inline constexpr bool IsSeat(int seat) {
    return seat >= 0 && seat < kSeatCount;
}

/// The client seat of a server chair, given one's own server chair; always 0 to 3.
std::int8_t S2CChair(std::int8_t serverChair, std::int8_t ownServerChair);

/// Operation bits: offered in an operation request, announced in a notice, answered in an operation.
enum EMjOpFlag : std::int32_t {
    MjOp_DisCard = 0x1,
    MjOp_GiveUp = 0x2,
    MjOp_ChowRight = 0x4,
    MjOp_ChowMid = 0x8,
    MjOp_ChowLeft = 0x10,
    MjOp_Pong = 0x20,
    MjOp_KongExposed = 0x40,    // three in hand and another seat's discard
    MjOp_KongConcealed = 0x80,  // four in hand, or three and the own drawn tile
    MjOp_KongAddToPong = 0x100,
    MjOp_KongSpecialSet = 0x200,  // declare a special set
    MjOp_KongAddToSet = 0x400,    // add a tile to a declared special set
    MjOp_Win800 = 0x800,
    MjOp_Win1000 = 0x1000,
    MjOp_Win2000 = 0x2000,
    MjOp_Ting = 0x4000,  // declare a ready hand
};
inline constexpr std::int32_t kMjOpChowMask = 0x1c;
inline constexpr std::int32_t kMjOpKongMask = 0x7c0;
inline constexpr std::int32_t kMjOpWinMask = 0x3800;
inline constexpr std::int32_t kMjOpClaimMask = 0x7fc;  // chow, pong or any kong

/// Codes of the special sets, sent in an operation's tile byte in place of a tile.
enum eWindKong_Par : std::int8_t {
    WindKong_Winds = 41,
    WindKong_Dragons = 42,
    WindKong_Ones = 43,
    WindKong_Nines = 44,
    // The combinations that let the wild tile stand in.
    WindKong_ZH = 45,
    WindKong_ZB = 46,
    WindKong_HB = 47,
    WindKong_BW = 48,
    WindKong_BT = 49,
    WindKong_WT = 50,
    WindKong_DNX = 51,
    WindKong_DNB = 52,
    WindKong_DXB = 53,
    WindKong_NXB = 54,
    WindKong_TWOONEW = 55,
    WindKong_TWOONEB = 56,
    // One more tile for a set already declared.
    WindKong_AddWinds = 57,
    WindKong_AddDragons = 58,
    WindKong_AddOnes = 59,
    WindKong_AddNines = 60,
};

/// Whether the tile occurs in the list.
bool FindTile(std::int8_t tile, const MjTiles& tiles);
/// How often the tile occurs in the list.
int CountTile(std::int8_t tile, const MjTiles& tiles);
