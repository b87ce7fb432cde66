/*
 * Works out which kongs the own hand may declare and which operation a chosen tile stands for.
 * CheckKong reads the melds to learn which special sets already lie open, joins the hand with the
 * offered or drawn tile and lists the candidates in vecKongs; Choose then reduces the list to one
 * answer, or to kNoTileByte when nothing is listed or the choice stays open. IsInKong and
 * CheckKongOp answer from the list and tiles the last CheckKong left, so they must follow it. The
 * wild tile is also a member of the ones set, which is why several tests treat it apart.
 */
#include "table/model/extent_mj_hand.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "table/model/game_data.h"

namespace {

/// One of the four special sets: its declared-set bit, its declare and addition codes and its members.
struct SpecialSet {
    std::uint8_t stateBit;
    int declareCode;
    int addCode;
    std::array<std::int8_t, 4> members;
    // Sets of three pad the array with 0, and size keeps that padding out of the searches.
    int size;

    bool has(int tile) const {
        return std::find(members.begin(), members.begin() + size, tile) != members.begin() + size;
    }
};

constexpr SpecialSet kWinds{CExtentMjHand::KongState_Winds, WindKong_Winds, WindKong_AddWinds, {31, 32, 33, 34}, 4};
constexpr SpecialSet kDragons{
    CExtentMjHand::KongState_Dragons, WindKong_Dragons, WindKong_AddDragons, {35, 36, 37, 0}, 3};
constexpr SpecialSet kOnes{CExtentMjHand::KongState_Ones, WindKong_Ones, WindKong_AddOnes, {1, 11, 21, 0}, 3};
constexpr SpecialSet kNines{CExtentMjHand::KongState_Nines, WindKong_Nines, WindKong_AddNines, {9, 19, 29, 0}, 3};

/// Additions are listed in the order of the declared-set bits.
constexpr std::array<const SpecialSet*, 4> kByStateBit = {&kWinds, &kDragons, &kOnes, &kNines};
/// A tile or a code is matched to its set in this order; the wild tile matches the first set that fits.
constexpr std::array<const SpecialSet*, 4> kTestOrder = {&kWinds, &kDragons, &kNines, &kOnes};

struct Combination {
    std::uint8_t code;
    MjTiles tiles;
};

/// The wild-tile combinations, the 21 first.
const std::array<Combination, 12> kCombinations = {{
    {WindKong_ZH, {21, 35, 36}},
    {WindKong_ZB, {21, 35, 37}},
    {WindKong_HB, {21, 36, 37}},
    {WindKong_BW, {21, 19, 9}},
    {WindKong_BT, {21, 19, 29}},
    {WindKong_WT, {21, 9, 29}},
    {WindKong_DNX, {21, 31, 32, 33}},
    {WindKong_DNB, {21, 31, 32, 34}},
    {WindKong_DXB, {21, 31, 33, 34}},
    {WindKong_NXB, {21, 32, 33, 34}},
    {WindKong_TWOONEW, {21, 21, 1}},
    {WindKong_TWOONEB, {21, 21, 11}},
}};

constexpr int kKongCount = 4;
constexpr int kPongCount = 3;
constexpr int kSetThreshold = 2;  // a meld group with more distinct members (the wild tile counting one) is a set
constexpr int kOnesSetSize = 3;

// Counts which members are present, not their copies: 31, 31, 32 give 2 for the winds.
int distinctIn(const SpecialSet& set, const MjTiles& tiles) {
    int n = 0;
    for (int i = 0; i < set.size; ++i)
        n += FindTile(set.members[static_cast<std::size_t>(i)], tiles) ? 1 : 0;
    return n;
}

}  // namespace

CExtentMjHand::CExtentMjHand() {
    MapTiles();
}

void CExtentMjHand::MapTiles() {
    for (const Combination& combination : kCombinations)
        mapKongTiles[combination.code] = combination.tiles;
}

void CExtentMjHand::UpdateAllTiles() {
    vecHandTiles = CGameData::GetInst()->tilesInfo[Chair_Self].vecHand;
    byTakeTile = GetTakeTile();
}

std::int8_t CExtentMjHand::GetTakeTile() {
    return static_cast<std::int8_t>(CGameData::GetInst()->gettakeTile());
}

const MjTiles& CExtentMjHand::CodeTiles(std::uint8_t code) const {
    // An unknown code gets this shared empty list, so the returned reference stays valid after the
    // call.
    static const MjTiles kNone;
    auto found = mapKongTiles.find(code);
    return found == mapKongTiles.end() ? kNone : found->second;
}

bool CExtentMjHand::FindItem(std::uint8_t code, std::uint8_t tile) const {
    return FindTile(static_cast<std::int8_t>(tile), CodeTiles(code));
}

int CExtentMjHand::GetOneCount() const {
    return CountTile(kWildTile, vecTiles);
}

// A group is judged only when its closing MjTile_None is read. The flags it raises are never
// lowered here, so CheckKong clears them and vecGroup first.
void CExtentMjHand::Check(const MjTiles& melds) {
    for (std::int8_t byte : melds) {
        if (byte == MjTile_None) {
            ClassifyGroup();
            vecGroup.clear();
        } else {
            vecGroup.push_back(byte);
        }
    }
}

void CExtentMjHand::ClassifyGroup() {
    const int wild = FindTile(kWildTile, vecGroup) ? 1 : 0;
    // Several wild tiles still count one here: 21, 31, 32 reach 3 and pass as winds, while a pong
    // 5, 5, 5 scores 0 in every set.
    if (distinctIn(kWinds, vecGroup) + wild > kSetThreshold) {
        bFengMelded = true;
        return;
    }
    // A melded dragon set blocks nothing: only the declared-set bit does.
    if (distinctIn(kDragons, vecGroup) + wild > kSetThreshold) return;
    if (distinctIn(kNines, vecGroup) + wild > kSetThreshold) {
        bNineMelded = true;
        return;
    }
    vecSetTiles.clear();
    std::copy_if(vecGroup.begin(), vecGroup.end(), std::back_inserter(vecSetTiles),
                 [](std::int8_t t) { return kOnes.has(t); });
    // Copies count for the ones, so 21, 21, 1 qualifies. Three wild tiles alone do not, because a
    // 1 or 11 must be among them, and three 1s fail for want of a wild tile.
    if (static_cast<int>(vecSetTiles.size()) >= kOnesSetSize && wild == 1 &&
        (FindTile(MjTile_W1, vecSetTiles) || FindTile(MjTile_B1, vecSetTiles)))
        bOneMelded = true;
}

bool CExtentMjHand::Held(int tile) const {
    return FindTile(static_cast<std::int8_t>(tile), vecTiles);
}

// In sum, wild tiles plus distinct winds must reach four with at least one real wind: 31, 32, 21,
// 21 passes, 21, 21, 21 without a wind does not. The dragon and nine tests follow the same pattern
// with three.
bool CExtentMjHand::IsFeng() const {
    const int w = GetOneCount();
    const int d = distinctIn(kWinds, vecTiles);
    return (w == 0 && d == 4) || (w >= 1 && d >= 3) || (w >= 2 && d == 2) || (w >= 3 && d == 1);
}

bool CExtentMjHand::IsZFB() const {
    const int w = GetOneCount();
    const int d = distinctIn(kDragons, vecTiles);
    return (w == 0 && d == 3) || (w >= 1 && d >= 2) || (w >= 2 && d == 1);
}

bool CExtentMjHand::IsNine() const {
    const int w = GetOneCount();
    const int d = distinctIn(kNines, vecTiles);
    return (w == 0 && d == 3) || (w >= 1 && d >= 2) || (w >= 2 && d == 1);
}

// The wild tile is a member here, so at least one must be held. 21, 21, 11 passes and so do
// exactly three 21s, but four 21s with neither 1 nor 11 do not.
bool CExtentMjHand::IsOne() const {
    const int w = GetOneCount();
    const bool one = Held(MjTile_W1);
    const bool eleven = Held(MjTile_B1);
    return (w == 1 && one && eleven) || (w >= 2 && (one || eleven)) || (w == 3 && !one && !eleven);
}

bool CExtentMjHand::Listed(int code) const {
    return FindTile(static_cast<std::int8_t>(code), vecKongs);
}

std::uint8_t CExtentMjHand::CheckKong(bool enable, int ops, std::int8_t tile, const MjTiles& melds, int ruleBits,
                                      bool wildWinds) {
    // The drawn tile is not refreshed along with the hand, so byTakeTile must already hold the
    // current draw, as UpdateAllTiles sets it.
    vecHandTiles = CGameData::GetInst()->tilesInfo[Chair_Self].vecHand;
    bEnable = enable;
    vecKongs.clear();
    bFengMelded = bNineMelded = bOneMelded = false;
    vecGroup.clear();
    Check(melds);
    vecMelds = melds;
    // Even when kongs are off, the melded-set flags are up to date by now and the list is empty,
    // so later queries find no stale kong.
    if (!enable) return kNoTileByte;

    vecTiles = vecHandTiles;
    // An offered tile takes the place of the drawn one; the two are never both added. A drawn
    // value of 0 means there is none.
    if (tile > 0) {
        vecTiles.push_back(tile);
    } else if (byTakeTile != 0) {
        vecTiles.push_back(byTakeTile);
    }

    if (ops & MjOp_KongExposed) vecKongs.push_back(tile);
    if (ops & MjOp_KongConcealed) {
        // The loop meets each of the four equal tiles, and the search in the list keeps the kong
        // from being entered four times.
        for (std::int8_t t : vecTiles)
            if (CountTile(t, vecTiles) == kKongCount && !FindTile(t, vecKongs)) vecKongs.push_back(t);
    }
    if (ops & MjOp_KongAddToPong) {
        for (std::int8_t t : vecTiles) {
            if (FindTile(t, vecKongs)) continue;
            // Three equal neighbours are a pong, and the separator between groups keeps a match
            // from spanning two of them. Adding to i instead of subtracting from the size avoids
            // unsigned wrap when fewer than three bytes are melded.
            for (std::size_t i = 0; i + kPongCount <= melds.size(); ++i) {
                if (melds[i] == t && melds[i + 1] == t && melds[i + 2] == t) {
                    vecKongs.push_back(t);
                    break;
                }
            }
        }
    }
    // Declaring a set takes precedence: with this bit on, additions are not listed even if their
    // bit is on too.
    if (ops & MjOp_KongSpecialSet) {
        const bool allWinds = distinctIn(kWinds, vecTiles) == kWinds.size;
        if (!bFengMelded && (allWinds || (wildWinds && IsFeng()))) vecKongs.push_back(WindKong_Winds);
        const bool allDragons = distinctIn(kDragons, vecTiles) == kDragons.size;
        if (!(byKongState & KongState_Dragons) &&
            (((ruleBits & kRuleDragonsPlain) && allDragons) || ((ruleBits & kRuleDragonsWild) && IsZFB())))
            vecKongs.push_back(WindKong_Dragons);
        if (!bOneMelded && (distinctIn(kOnes, vecTiles) == kOnes.size || IsOne())) vecKongs.push_back(WindKong_Ones);
        if (!bNineMelded && (distinctIn(kNines, vecTiles) == kNines.size || IsNine()))
            vecKongs.push_back(WindKong_Nines);
    } else if (ops & MjOp_KongAddToSet) {
        for (const SpecialSet* set : kByStateBit) {
            if (!(byKongState & set->stateBit)) continue;
            // The code is entered once per tile that could be added, so the list's length shows
            // whether there is a choice: declared winds with 31, 33 and 21 in hand give three
            // entries.
            const int additions = distinctIn(*set, vecTiles) + (Held(kWildTile) ? 1 : 0);
            for (int i = 0; i < additions; ++i)
                vecKongs.push_back(static_cast<std::int8_t>(set->addCode));
        }
    }
    return Choose(ops);
}

std::uint8_t CExtentMjHand::Choose(int ops) const {
    // A lone wild tile can fill several entries, for example one each for declared winds and
    // dragons, or two for the ones, where it also counts as a member. If it is the only tile that
    // fits, there is nothing to choose and it is returned.
    if ((ops & MjOp_KongAddToSet) && vecKongs.size() >= 2) {
        int inKong = 0;
        int wild = 0;
        for (std::int8_t t : vecTiles) {
            if (!IsInKong(static_cast<std::uint8_t>(t))) continue;
            ++inKong;
            if (t == kWildTile) ++wild;
        }
        if (inKong == 1 && wild == 1) return kWildTile;
    }
    if (vecKongs.size() != 1) return kNoTileByte;
    return GetDisType(static_cast<std::uint8_t>(vecKongs.front()));
}

// Turns an addition code into the tile to add: the first held member in set order, or the wild
// tile if no member is held. Other codes and plain tiles pass through unchanged.
std::uint8_t CExtentMjHand::GetDisType(std::uint8_t code) const {
    const int kong = static_cast<std::int8_t>(code);
    for (const SpecialSet* set : kByStateBit) {
        if (kong != set->addCode) continue;
        for (int i = 0; i < set->size; ++i) {
            const std::int8_t member = set->members[static_cast<std::size_t>(i)];
            if (Held(member)) return static_cast<std::uint8_t>(member);
        }
        if (Held(kWildTile)) return kWildTile;
    }
    return code;
}

bool CExtentMjHand::IsInKong(std::uint8_t tile) const {
    const int t = static_cast<std::int8_t>(tile);
    if (Listed(t)) return true;
    return std::any_of(kTestOrder.begin(), kTestOrder.end(), [&](const SpecialSet* set) {
        // A tile also belongs when its set's code is listed; the wild tile fits whichever set that
        // is.
        return (set->has(t) || t == kWildTile) && (Listed(set->declareCode) || Listed(set->addCode));
    });
}

int CExtentMjHand::CheckKongOp(std::uint8_t kong, const MjTiles& /*melds*/) const {
    if (!IsInKong(kong)) return 0;
    const int k = static_cast<std::int8_t>(kong);
    if (Listed(k) && IsTile(k)) {
        // The hand is counted without the offered or drawn tile. Three 5s and another player's 5
        // make an exposed kong, three 5s and a drawn 5 a concealed one, and fewer than three mean
        // the pong is already melded.
        const int held = CountTile(static_cast<std::int8_t>(k), vecHandTiles);
        const bool drawn = k == byTakeTile;
        if (held == kPongCount && !drawn) return MjOp_KongExposed;
        if (held == kKongCount || (held == kPongCount && drawn)) return MjOp_KongConcealed;
        return MjOp_KongAddToPong;
    }
    // The wild tile matches every set, so a set with neither code listed is passed over and the
    // first listed one in this order decides.
    for (const SpecialSet* set : kTestOrder) {
        if (!(set->has(k) || k == kWildTile || k == set->declareCode || k == set->addCode)) continue;
        if (Listed(set->declareCode)) return MjOp_KongSpecialSet;
        if (Listed(set->addCode)) return MjOp_KongAddToSet;
    }
    return 0;
}
