/*
 * Offers a daily allowance to players who enter with too little gold, and pays it when they claim.
 * onEntered draws the award and keeps the offer in m_offers by user id; onMessage passes a claim
 * to onClaim, which uses up that offer and asks the purse ledger to pay. The amount paid thus
 * comes from the server's stored offer, not from the client's message.
 */
#include "living_service.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "outgoing.h"
#include "server_log.h"

namespace devserver {

namespace {

using protocol::MsgId;

// Whole days in UTC, so the daily count starts afresh at midnight UTC.
std::int64_t daysSinceEpoch() {
    using Days = std::chrono::duration<std::int64_t, std::ratio<86400>>;
    return std::chrono::duration_cast<Days>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

LivingService::LivingService(PurseLedger& purses, std::uint32_t seed, std::function<std::int64_t()> today)
    : m_purses(purses),
      m_random(seed),
      m_today(today ? std::move(today) : std::function<std::int64_t()>(daysSinceEpoch)) {}

bool LivingService::onMessage(WireConnection& connection, Pack& message) {
    if (static_cast<MsgId>(message.MessageId()) != MsgId::CG_GETBASELIVEING_REQ) return false;
    onClaim(connection);
    return true;
}

void LivingService::onEntered(WireConnection& connection) {
    const std::uint32_t userId = connection.userId;
    const std::optional<Purse> purse = m_purses.purse(userId);
    if (!purse || purse->gold >= kShortOf) return;
    const std::int32_t taken = m_purses.allowancesTaken(userId, m_today());
    if (taken >= kPerDay) return;
    // The shuffle decides which award is paid: the first is the player's, the other two are only
    // shown beside it.
    std::array<std::int32_t, 3> awards{kAwards[0], kAwards[1], kAwards[2]};
    std::shuffle(awards.begin(), awards.end(), m_random);
    Varnesk::GC_GETBASELIVEING_ACK offer;
    offer.nLivingState = kState_Claimable;
    offer.nAward = awards[0];
    offer.nOtherAward1 = awards[1];
    offer.nOtherAward2 = awards[2];
    offer.nTotalTimes = kPerDay;
    offer.nTakenTimes = taken;
    // Entering again while still short replaces the earlier offer, so a player holds one at most.
    m_offers[userId] = offer;
    logLine("game: player {} is short ({} beans) and is offered the allowance", userId, purse->gold);
    connection.send(Outgoing(MsgId::GC_GETBASELIVEING_ACK, userId).add(offer));
}

void LivingService::onClaim(WireConnection& connection) {
    const std::uint32_t userId = connection.userId;
    std::int32_t result = kResult_Refused;
    // An offer serves one claim; a claim without one, or once the player is no longer short, pays nothing.
    if (const auto found = m_offers.find(userId); found != m_offers.end()) {
        const std::int32_t award = found->second.nAward;
        // The award is copied out first, since erasing invalidates `found`.
        m_offers.erase(found);
        if (m_purses.payAllowance(userId, award, kShortOf, kPerDay, m_today())) result = kResult_Paid;
    }
    // Read after the payment, so the reply carries the new balance, or the unchanged one after a
    // refusal.
    const Purse purse = m_purses.purse(userId).value_or(Purse{});
    logLine("game: player {} claimed the allowance: result {}", userId, result);
    Varnesk::GC_GETBASELIVEING_CURRENCY_ACK reply;
    reply.nResult = result;
    reply.llGameCurrency = purse.gold;
    connection.send(Outgoing(MsgId::GC_GETBASELIVEING_CURRENCY_ACK, userId).add(reply));
}

}  // namespace devserver
