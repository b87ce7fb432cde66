// The wild-tile combinations taken one at a time, and the special set that a laid-down group makes.
#include <algorithm>
#include <array>

#include "table/model/extent_mj_hand.h"

namespace {

/// A special set as a row of up to four tiles; a group makes the set when it holds every tile of the row.
struct SetRow {
    std::int8_t code;
    std::array<std::int8_t, 4> tiles;  // 0 past the end
};

constexpr int kRowFull = 4;
/// The three-tile rows come first; each of them is one short of a full row.
constexpr std::size_t kThreeTileRows = 11;

constexpr std::array<SetRow, 16> kSetRows = {{
    {WindKong_ZH, {21, 35, 36, 0}},
    {WindKong_ZB, {21, 35, 37, 0}},
    {WindKong_HB, {21, 36, 37, 0}},
    {WindKong_BW, {21, 19, 9, 0}},
    {WindKong_BT, {21, 19, 29, 0}},
    {WindKong_WT, {21, 9, 29, 0}},
    {WindKong_Dragons, {35, 36, 37, 0}},
    {WindKong_Ones, {1, 11, 21, 0}},
    {WindKong_Nines, {9, 19, 29, 0}},
    {WindKong_TWOONEW, {21, 21, 1, 0}},
    {WindKong_TWOONEB, {21, 21, 11, 0}},
    {WindKong_DNX, {21, 31, 32, 33}},
    {WindKong_DNB, {21, 31, 32, 34}},
    {WindKong_DXB, {21, 31, 33, 34}},
    {WindKong_NXB, {21, 32, 33, 34}},
    {WindKong_Winds, {31, 32, 33, 34}},
}};

}  // namespace

void CExtentMjHand::ListWhenHeld(std::uint8_t code) {
    MjTiles rest = vecTiles;
    for (std::int8_t tile : CodeTiles(code)) {
        auto found = std::find(rest.begin(), rest.end(), tile);
        if (found == rest.end()) return;
        rest.erase(found);  // a tile that the set needs twice must be held twice
    }
    vecKongs.push_back(static_cast<std::int8_t>(code));
}

void CExtentMjHand::KongZH() {
    ListWhenHeld(WindKong_ZH);
}
void CExtentMjHand::KongZB() {
    ListWhenHeld(WindKong_ZB);
}
void CExtentMjHand::KongHB() {
    ListWhenHeld(WindKong_HB);
}
void CExtentMjHand::KongBW() {
    ListWhenHeld(WindKong_BW);
}
void CExtentMjHand::KongBT() {
    ListWhenHeld(WindKong_BT);
}
void CExtentMjHand::KongWT() {
    ListWhenHeld(WindKong_WT);
}
void CExtentMjHand::KongDNX() {
    ListWhenHeld(WindKong_DNX);
}
void CExtentMjHand::KongDNB() {
    ListWhenHeld(WindKong_DNB);
}
void CExtentMjHand::KongDXB() {
    ListWhenHeld(WindKong_DXB);
}
void CExtentMjHand::KongNXB() {
    ListWhenHeld(WindKong_NXB);
}
void CExtentMjHand::KongTWOONEW() {
    ListWhenHeld(WindKong_TWOONEW);
}
void CExtentMjHand::KongTWOONEB() {
    ListWhenHeld(WindKong_TWOONEB);
}

void CExtentMjHand::CheckOneEgg() {
    KongZH();
    KongZB();
    KongHB();
    KongBW();
    KongBT();
    KongWT();
    KongDNX();
    KongDNB();
    KongDXB();
    KongNXB();
    KongTWOONEW();
    KongTWOONEB();
}

int CExtentMjHand::CheckKongType(const MjTiles& group) {
    for (std::size_t i = 0; i < kSetRows.size(); ++i) {
        const SetRow& row = kSetRows[i];
        int found = i < kThreeTileRows ? 1 : 0;
        for (std::int8_t tile : row.tiles)
            found += tile != 0 && FindTile(tile, group) ? 1 : 0;
        if (found == kRowFull) return row.code;
    }
    return 0;
}
