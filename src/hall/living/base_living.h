/// The allowance that the game server offers a player who has run short of game beans: keeps the last offer it
/// pushed, sends the claim when the player picks a box, and applies the payout to the player's own record.
/// One instance for the process; main thread only.
#pragma once

#include "net/wire/pack.h"
#include "protocol/living_records.h"

class CBaseLiving {
public:
    static CBaseLiving* Instance();

    /// The claim, with an empty body, on the game connection.
    void ReqGetBaseLiving();
    /// The last offer received; all zero before the first.
    Varnesk::GC_GETBASELIVEING_ACK GetRecentBaseLivingData() const { return recentData; }

    /// 1 for the offer and the payout, which it takes; 0 for anything else.
    int ProcNetMessage(Pack& pack);

    CBaseLiving(const CBaseLiving&) = delete;
    CBaseLiving& operator=(const CBaseLiving&) = delete;

private:
    CBaseLiving() = default;
    void ProcGetBaseLivingAck(Pack& pack);
    void ProcGetBaseLivingCurrencyAck(Pack& pack);

    Varnesk::GC_GETBASELIVEING_ACK recentData;
};
