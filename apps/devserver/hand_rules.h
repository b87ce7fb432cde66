/// The rules of a hand as the development server plays it: the tiles and the wall, whether a hand wins or waits
/// for one tile, the claims on a discard, the kongs and the special sets a player may declare. Pure functions over
/// tile lists, so the table, the computer players and the tests share one reading of the rules.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace devserver {

using Tile = std::int8_t;
using Tiles = std::vector<Tile>;

/// Tile bytes on the wire: suits at 1-9, 11-19, 21-29, winds 31-34, dragons 35-37.
inline constexpr Tile kNoTile = -1;  // 255 as a byte
inline constexpr Tile kWildTile = 21;
inline constexpr int kWallSize = 136;
inline constexpr int kHandSize = 13;

/// Operation bits of offers, answers and notices.
enum Op : std::uint32_t {
    Op_Discard = 0x1,
    Op_Pass = 0x2,
    Op_ChowRight = 0x4,  // the discard is the lowest of the run
    Op_ChowMid = 0x8,
    Op_ChowLeft = 0x10,  // the discard is the highest of the run
    Op_Pong = 0x20,
    Op_KongExposed = 0x40,
    Op_KongConcealed = 0x80,
    Op_KongAddToPong = 0x100,
    Op_SpecialSet = 0x200,
    Op_AddToSet = 0x400,
    Op_Win = 0x800,
    Op_WinAlt1 = 0x1000,
    Op_WinAlt2 = 0x2000,
    Op_Ready = 0x4000,
};
inline constexpr std::uint32_t kChowOps = 0x1c;
inline constexpr std::uint32_t kWinOps = 0x3800;

/// Special sets. Codes 41-44 declare a whole set (the wild tile standing in for missing members); 45-56 name the
/// exact tiles taken, wild tiles first; 57-60 add a tile to a declared set.
enum SetCode : std::uint8_t {
    Set_Winds = 41,
    Set_Dragons = 42,
    Set_Ones = 43,
    Set_Nines = 44,
    Set_FirstCombination = 45,
    Set_LastCombination = 56,
    Set_AddWinds = 57,
    Set_AddNines = 60,
};

/// In a meld list a special set is pairs of tile and count byte; a wild tile standing in is the marker, 21, count.
inline constexpr std::uint8_t kCountBase = 53;
inline constexpr std::uint8_t kWildMarker = 48;
inline constexpr std::uint8_t kGroupEnd = 255;

bool isTile(int value);
/// A suit tile's rank 1-9, 0 for winds and dragons.
int rankOf(Tile tile);
int countOf(const Tiles& tiles, Tile tile);
bool removeOne(Tiles& tiles, Tile tile);

/// The 136 tiles shuffled by the seed.
Tiles shuffledWall(std::uint32_t seed);

/// Whether the tiles (3n+2 of them) are n groups (runs or triples) and a pair.
bool isWinning(const Tiles& tiles);
/// The tiles that would complete the hand (3n+1 tiles); empty when none does.
Tiles waitingTiles(const Tiles& hand);

/// The chow forms (Op_ChowRight/Mid/Left) the hand can make with the discard.
std::uint32_t chowOptions(const Tiles& hand, Tile discard);
/// The two hand tiles a chow form takes.
std::array<Tile, 2> chowTiles(Tile discard, std::uint32_t form);

/// The base set a code declares or adds to (41-44), 0 for none.
std::uint8_t baseSetOf(std::uint8_t code);
/// The members of a base set, in the set's order.
const Tiles& setMembers(std::uint8_t baseSet);
/// The tiles a declaration takes from the hand, or nothing when the hand cannot make it. A whole-set code takes
/// each member held and a wild tile for each missing one; a combination code takes exactly its tiles.
std::optional<Tiles> specialSetTiles(const Tiles& hand, std::uint8_t code);
/// The base sets the hand could declare now, in code order.
std::vector<std::uint8_t> declarableSets(const Tiles& hand);

}  // namespace devserver
