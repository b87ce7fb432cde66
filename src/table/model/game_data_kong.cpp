// The tiles that a special set just made takes from the own hand, and the hand tags they leave from; the claim
// animation and the kong action move exactly these.
#include <algorithm>

#include "table/model/game_data.h"

namespace {

constexpr std::size_t kHandPeriod = 3;

/// The sets whose missing members the wild tile stands in for: the leading 21 goes when all are held.
struct FullSet {
    int code;
    MjTiles members;
};

const FullSet kFullSets[] = {
    {WindKong_Winds, {31, 32, 33, 34}},
    {WindKong_Dragons, {35, 36, 37}},
    {WindKong_Nines, {9, 19, 29}},
};

constexpr int kWildOnlyOnes = 3;  // three wild tiles and neither 1 nor 11 make the ones set

}  // namespace

MjTiles CGameData::GetCurKongTilesByType() const {
    MjTiles hand = tilesInfo[Chair_Self].vecHand;
    if (takeTile != kNone && hand.size() % kHandPeriod == 1) hand.push_back(static_cast<std::int8_t>(takeTile));

    MjTiles tiles{kWildTile};
    const auto* full = std::find_if(std::begin(kFullSets), std::end(kFullSets),
                                    [this](const FullSet& set) { return set.code == kongType; });
    if (full != std::end(kFullSets)) {
        tiles.insert(tiles.end(), full->members.begin(), full->members.end());
        const bool allHeld = std::all_of(full->members.begin(), full->members.end(),
                                         [&hand](std::int8_t t) { return FindTile(t, hand); });
        if (allHeld) tiles.erase(tiles.begin());
    } else if (kongType == WindKong_Ones) {
        if (CountTile(kWildTile, hand) >= kWildOnlyOnes && !FindTile(MjTile_W1, hand) && !FindTile(MjTile_B1, hand)) {
            tiles.insert(tiles.end(), {kWildTile, kWildTile});
        } else {
            tiles.insert(tiles.end(), {MjTile_W1, MjTile_B1});
        }
    } else {
        const MjTiles& set = m_kong->CodeTiles(static_cast<std::uint8_t>(kongType));
        if (!set.empty()) tiles.insert(tiles.end(), set.begin() + 1, set.end());
    }
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

std::vector<int> CGameData::GetCurKongTagByTiles() const {
    MjTiles hand = tilesInfo[Chair_Self].vecHand;
    std::vector<int> tags;
    for (std::int8_t t : GetCurKongTilesByType()) {
        if (t == takeTile) {
            tags.push_back(kDrawnTileTag);
            continue;
        }
        auto found = std::find(hand.begin(), hand.end(), t);
        if (found == hand.end()) continue;
        *found = MjTile_None;  // taken: an equal tile after it finds the next one
        tags.push_back(static_cast<int>(found - hand.begin()));
    }
    return tags;
}

bool CGameData::IsDovrKong(std::int8_t /*code*/, std::int8_t /*tile*/) const {
    // No tile choice is special enough for the regional claim animation; a notice's code decides that instead.
    return false;
}
