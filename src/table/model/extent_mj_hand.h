/// The kongs the player may make when an operation request offers a kong bit: plain kongs (exposed, concealed,
/// added to a pong) and the regional special sets, in which the wild tile 21 may stand in for missing members.
/// It lists every candidate (a tile or a special-set code), names the single one to send when there is exactly
/// one, and tells which kong bit belongs to a chosen candidate. It reads the own hand and drawn tile from the
/// table state; it decides no win and no ready hand. Main thread only.
#pragma once

#include <cstdint>
#include <map>

#include "table/model/table_vocabulary.h"

class CExtentMjHand {
public:
    /// Declared-set bits: which special sets the player has already laid down.
    enum EKongState : std::uint8_t {
        KongState_Winds = 1,
        KongState_Dragons = 2,
        KongState_Ones = 4,
        KongState_Nines = 8,
    };
    /// Rule bits that let the dragon set be declared with all three dragons, or with the wild tile's help.
    static constexpr int kRuleDragonsPlain = 0x2;
    static constexpr int kRuleDragonsWild = 0x2a;

    CExtentMjHand();

    /// Takes the own hand and drawn tile from the table state afresh.
    void UpdateAllTiles();
    /// Lists the candidates; answers the single kong to send, or 255 when there is none or several.
    std::uint8_t CheckKong(bool enable, int ops, std::int8_t tile, const MjTiles& melds, int ruleBits, bool wildWinds);
    /// The kong bit of a candidate, 0 when it is none. The meld list is not needed.
    int CheckKongOp(std::uint8_t kong, const MjTiles& melds) const;
    /// Whether the tile belongs to a candidate of the last analysis.
    bool IsInKong(std::uint8_t tile) const;
    /// Whether the tile is in the set of a wild-tile combination (codes 45 to 56).
    bool FindItem(std::uint8_t code, std::uint8_t tile) const;
    /// The held tile that an addition code puts on its declared set: the first held member of the set, else
    /// the wild tile when one is held. A tile, a declare code or a code without a set of tiles stands for itself.
    std::uint8_t GetDisType(std::uint8_t code) const;
    /// How many wild tiles the analysed tiles hold.
    int GetOneCount() const;
    static std::int8_t GetTakeTile();

    const MjTiles& Kongs() const { return vecKongs; }
    std::uint8_t KongState() const { return byKongState; }
    void AddKongState(int bits) { byKongState = static_cast<std::uint8_t>(byKongState | bits); }
    void SetKongState(int bits) { byKongState = static_cast<std::uint8_t>(bits); }
    void ClearKongState() { byKongState = 0; }
    /// The tiles of a wild-tile combination, the 21 first; empty for any other code.
    const MjTiles& CodeTiles(std::uint8_t code) const;

    // Listing the wild-tile combinations one by one: each builder lists its code when the analysed tiles hold
    // every tile of it, and CheckOneEgg runs all twelve in code order.
    void CheckOneEgg();
    void KongZH();
    void KongZB();
    void KongHB();
    void KongBW();
    void KongBT();
    void KongWT();
    void KongDNX();
    void KongDNB();
    void KongDXB();
    void KongNXB();
    void KongTWOONEW();
    void KongTWOONEB();
    /// The special set a laid-down group makes, 0 for none.
    static int CheckKongType(const MjTiles& group);

private:
    void MapTiles();
    void Check(const MjTiles& melds);
    void ClassifyGroup();
    bool Held(int tile) const;
    bool IsFeng() const;
    bool IsZFB() const;
    bool IsNine() const;
    bool IsOne() const;
    bool Listed(int code) const;
    std::uint8_t Choose(int ops) const;
    void ListWhenHeld(std::uint8_t code);

    std::map<std::uint8_t, MjTiles> mapKongTiles;
    MjTiles vecGroup;
    MjTiles vecMelds;
    bool bEnable = false;
    MjTiles vecKongs;
    std::uint8_t byKongState = 0;
    MjTiles vecHandTiles;
    std::int8_t byTakeTile = 0;
    MjTiles vecTiles;
    bool bFengMelded = false;
    bool bNineMelded = false;
    bool bOneMelded = false;
    MjTiles vecSetTiles;
};
