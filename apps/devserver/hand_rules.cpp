/*
 * Answers questions about plain tile lists without keeping any state of a game. isWinning turns a
 * list into counts per tile and lets a backtracking search split them; waitingTiles repeats that
 * test with each tile added in turn. chowOptions picks the forms that fit and gets their tiles
 * from chowTiles, which does no checking itself. specialSetTiles judges a single set code, and
 * declarableSets asks it about the whole-set codes.
 */
#include "hand_rules.h"

#include <algorithm>
#include <map>

namespace devserver {

namespace {

constexpr int kCopies = 4;
constexpr int kLastSuitTile = 29;
constexpr int kFirstHonour = 31;
constexpr int kLastTile = 37;

/// The exact tiles of each combination code, wild tiles first.
const std::map<std::uint8_t, Tiles>& combinations() {
    static const std::map<std::uint8_t, Tiles> table = {
        {45, {21, 35, 36}},     {46, {21, 35, 37}},     {47, {21, 36, 37}},     {48, {21, 19, 9}},
        {49, {21, 19, 29}},     {50, {21, 9, 29}},      {51, {21, 31, 32, 33}}, {52, {21, 31, 32, 34}},
        {53, {21, 31, 33, 34}}, {54, {21, 32, 33, 34}}, {55, {21, 21, 1}},      {56, {21, 21, 11}},
    };
    return table;
}

/// Removes a pair and groups from the counts, trying triples before runs at the lowest tile left.
bool decomposes(std::array<int, kLastTile + 1>& counts, int groupsLeft, bool pairLeft) {
    // The lowest tile left must go into the pair, a triple or the bottom of a run, so these three
    // tries cover every split. Each try restores the counts before the next one reads them.
    int first = 1;
    while (first <= kLastTile && counts[first] == 0)
        ++first;
    if (first > kLastTile) return groupsLeft == 0 && !pairLeft;
    if (pairLeft && counts[first] >= 2) {
        counts[first] -= 2;
        const bool found = decomposes(counts, groupsLeft, false);
        counts[first] += 2;
        if (found) return true;
    }
    if (groupsLeft == 0) return false;
    if (counts[first] >= 3) {
        counts[first] -= 3;
        const bool found = decomposes(counts, groupsLeft - 1, pairLeft);
        counts[first] += 3;
        if (found) return true;
    }
    // Honours have rank 0 and would pass the rank limit, hence the separate test. A run may start
    // at 27 (27, 28, 29) but not at 28, which would leave the suit.
    if (first < kFirstHonour && rankOf(static_cast<Tile>(first)) <= 7 && counts[first + 1] > 0 &&
        counts[first + 2] > 0) {
        --counts[first];
        --counts[first + 1];
        --counts[first + 2];
        const bool found = decomposes(counts, groupsLeft - 1, pairLeft);
        ++counts[first];
        ++counts[first + 1];
        ++counts[first + 2];
        if (found) return true;
    }
    return false;
}

}  // namespace

bool isTile(int value) {
    // The remainder test drops the gaps 10, 20 and 30, which leaves 34 values.
    return value >= 1 && value <= kLastTile && value % 10 != 0;
}

int rankOf(Tile tile) {
    return tile >= 1 && tile <= kLastSuitTile ? tile % 10 : 0;
}

int countOf(const Tiles& tiles, Tile tile) {
    return static_cast<int>(std::count(tiles.begin(), tiles.end(), tile));
}

bool removeOne(Tiles& tiles, Tile tile) {
    const auto found = std::find(tiles.begin(), tiles.end(), tile);
    if (found == tiles.end()) return false;
    tiles.erase(found);
    return true;
}

Tiles shuffledWall(std::uint32_t seed) {
    Tiles wall;
    for (int value = 1; value <= kLastTile; ++value) {
        if (!isTile(value)) continue;
        for (int copy = 0; copy < kCopies; ++copy)
            wall.push_back(static_cast<Tile>(value));
    }
    // The same seed gives the same wall within one build; std::shuffle may order differently under
    // another standard library.
    std::mt19937 random(seed);
    std::shuffle(wall.begin(), wall.end(), random);
    return wall;
}

bool isWinning(const Tiles& tiles) {
    // 14 tiles leave a remainder of 2 and ask for 4 groups; a bare pair asks for 0.
    if (tiles.size() % 3 != 2) return false;
    std::array<int, kLastTile + 1> counts{};
    for (Tile tile : tiles) {
        if (!isTile(tile)) return false;
        ++counts[tile];
    }
    return decomposes(counts, static_cast<int>(tiles.size() / 3), true);
}

Tiles waitingTiles(const Tiles& hand) {
    Tiles waits;
    for (int value = 1; value <= kLastTile; ++value) {
        // A hand that already holds all four copies of a tile cannot wait for a fifth.
        if (!isTile(value) || countOf(hand, static_cast<Tile>(value)) >= kCopies) continue;
        Tiles tiles = hand;
        tiles.push_back(static_cast<Tile>(value));
        if (isWinning(tiles)) waits.push_back(static_cast<Tile>(value));
    }
    return waits;
}

std::array<Tile, 2> chowTiles(Tile discard, std::uint32_t form) {
    switch (form) {
        case Op_ChowRight: return {static_cast<Tile>(discard + 1), static_cast<Tile>(discard + 2)};
        case Op_ChowMid: return {static_cast<Tile>(discard - 1), static_cast<Tile>(discard + 1)};
        default: return {static_cast<Tile>(discard - 2), static_cast<Tile>(discard - 1)};
    }
}

std::uint32_t chowOptions(const Tiles& hand, Tile discard) {
    const int rank = rankOf(discard);
    if (rank == 0) return 0;
    std::uint32_t options = 0;
    // Each form is paired with the rank its run would start at, which must be 1 to 7. For discard
    // 18 the starts are 8, 7 and 6, so the first form is skipped and 17-18-19 and 16-17-18 remain.
    for (auto [form, lowestRank] :
         {std::pair{Op_ChowRight, rank}, std::pair{Op_ChowMid, rank - 1}, std::pair{Op_ChowLeft, rank - 2}}) {
        if (lowestRank < 1 || lowestRank > 7) continue;
        const auto [first, second] = chowTiles(discard, form);
        if (countOf(hand, first) > 0 && countOf(hand, second) > 0) options |= form;
    }
    return options;
}

std::uint8_t baseSetOf(std::uint8_t code) {
    if (code >= Set_Winds && code <= Set_Nines) return code;
    // The addition codes run parallel to the whole-set codes: 58 becomes 58 - 57 + 41 = 42.
    if (code >= Set_AddWinds && code <= Set_AddNines) return static_cast<std::uint8_t>(code - Set_AddWinds + Set_Winds);
    if (code >= 45 && code <= 47) return Set_Dragons;
    if (code >= 48 && code <= 50) return Set_Nines;
    if (code >= 51 && code <= 54) return Set_Winds;
    if (code == 55 || code == 56) return Set_Ones;
    return 0;
}

const Tiles& setMembers(std::uint8_t baseSet) {
    static const std::map<std::uint8_t, Tiles> members = {
        {Set_Winds, {31, 32, 33, 34}},
        {Set_Dragons, {35, 36, 37}},
        {Set_Ones, {1, 11, 21}},
        {Set_Nines, {9, 19, 29}},
    };
    // The function returns a reference, so the empty answer has to outlive the call too.
    static const Tiles none;
    const auto found = members.find(baseSet);
    return found == members.end() ? none : found->second;
}

std::optional<Tiles> specialSetTiles(const Tiles& hand, std::uint8_t code) {
    if (const auto combination = combinations().find(code); combination != combinations().end()) {
        Tiles left = hand;
        for (Tile tile : combination->second) {
            if (!removeOne(left, tile)) return std::nullopt;
        }
        return combination->second;
    }
    if (code < Set_Winds || code > Set_Nines) return std::nullopt;
    Tiles taken;
    // In the ones the wild tile is first used up as a member, and what is left may fill gaps. With
    // 1, 21, 21 in hand, 1 and one 21 are members, 11 is missing, and the second 21 covers it.
    int wilds = countOf(hand, kWildTile);
    int realMembers = 0;
    int missing = 0;
    for (Tile member : setMembers(code)) {
        if (member == kWildTile) {
            if (wilds == 0) {
                ++missing;
                continue;
            }
            --wilds;
            taken.push_back(member);
        } else if (countOf(hand, member) > 0) {
            ++realMembers;
            taken.push_back(member);
        } else {
            ++missing;
        }
    }
    // Wild tiles stand in for the missing members, but a set is never made of wild tiles alone, except the ones,
    // where the wild tile is itself a member.
    if (missing > wilds || (realMembers == 0 && code != Set_Ones)) return std::nullopt;
    if (code == Set_Ones && realMembers == 0 && countOf(hand, kWildTile) != 3) return std::nullopt;
    taken.insert(taken.begin(), static_cast<std::size_t>(missing), kWildTile);
    return taken;
}

std::vector<std::uint8_t> declarableSets(const Tiles& hand) {
    std::vector<std::uint8_t> sets;
    for (std::uint8_t code = Set_Winds; code <= Set_Nines; ++code) {
        if (specialSetTiles(hand, code)) sets.push_back(code);
    }
    return sets;
}

}  // namespace devserver
