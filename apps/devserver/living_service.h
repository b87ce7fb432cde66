/// The game server's side of the allowance: a player who enters a room with fewer game beans than the limit is
/// offered it, three times a day at most; his claim is paid in one transaction that checks he is still short and
/// still has a claim left. The amount is drawn when the offer is made, with the two he might have had.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>

#include "game_service.h"
#include "protocol/living_records.h"
#include "purse_ledger.h"

namespace devserver {

class LivingService : public GameModule {
public:
    /// A player below this many game beans has run short.
    static constexpr std::int64_t kShortOf = 1000;
    static constexpr std::int32_t kPerDay = 3;
    static constexpr std::int32_t kAwards[] = {1000, 1500, 2000};
    static constexpr std::int32_t kState_Claimable = 0;
    static constexpr std::int32_t kResult_Paid = 0;
    static constexpr std::int32_t kResult_Refused = 1;

    /// `today` names the current day; by default the number of whole days since the epoch.
    LivingService(PurseLedger& purses, std::uint32_t seed, std::function<std::int64_t()> today = {});

    bool onMessage(WireConnection& connection, Pack& message) override;
    void onEntered(WireConnection& connection) override;

private:
    void onClaim(WireConnection& connection);

    PurseLedger& m_purses;
    std::mt19937 m_random;
    std::function<std::int64_t()> m_today;
    std::map<std::uint32_t, Varnesk::GC_GETBASELIVEING_ACK> m_offers;
};

}  // namespace devserver
