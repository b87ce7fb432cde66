/*
 * Answers the lobby's benefit messages: claims, invitation states and records, and shares.
 * Progress comes from m_book, the bound phone from m_ledger and the bean balance from m_accounts.
 * Login registers the connection with the book and sends the open benefits; later claims and
 * shares report what changed. A message id that is not handled here makes onMessage return false.
 */
#include "benefit_service.h"

#include "outgoing.h"
#include "server_log.h"

namespace devserver {
namespace {

using protocol::MsgId;

/// The result of a claim that needs a bound phone, made without one.
constexpr std::int32_t kClaimNeedsPhone = Varnesk::kAwardNoPhone;
/// Any other refusal of a claim.
constexpr std::int32_t kClaimRefused = 2;
// A benefit in this currency needs a bound phone and is only logged as owed; one in any other
// currency is paid in beans.
constexpr std::uint16_t kPhoneCredit = 3;

std::int32_t stateOf(const Progress& progress) {
    return progress.done ? Varnesk::kTaskStateDone : Varnesk::kTaskStateOpen;
}

}  // namespace

bool BenefitService::onMessage(WireConnection& connection, Pack& message) {
    switch (static_cast<MsgId>(message.MessageId())) {
        case MsgId::CS_BENEFIT_GETAWARD_REQ: onClaim(connection, message); return true;
        case MsgId::CS_GET_INVITETASK_STATUS_REQ: onInviteStates(connection, message); return true;
        case MsgId::CS_GET_INVITERECORD_REQ: onInviteRecords(connection); return true;
        case MsgId::CS_WECHAT_SHARE_REQ: onShare(connection); return true;
        default: return false;
    }
}

void BenefitService::onLoggedIn(WireConnection& connection) {
    // shared_from_this needs a connection that a shared_ptr already owns, and throws otherwise.
    m_book.setLobby(connection.userId, connection.shared_from_this());
    Varnesk::GC_TASK_TASKINFOLIST list;
    for (const auto& [id, progress] : m_book.openBenefits(connection.userId))
        list.vecTaskInfo.push_back({id, stateOf(progress), progress.progress, {}, 0, 0});
    connection.send(Outgoing(MsgId::SC_BENEFIT_TASKINFOLIST, connection.userId).add(list));
}

// Sends one message for each step, in order; an empty list sends nothing.
void BenefitService::sendSteps(WireConnection& connection, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        Varnesk::GC_TASK_WRITETASKOPERINFO progress;
        progress.nTaskID = step.id;
        progress.nState = stateOf(step.now);
        progress.nProgress = step.now.progress;
        connection.send(Outgoing(MsgId::SC_BENEFIT_WRITETASKOPERINFO, connection.userId).add(progress));
    }
}

void BenefitService::payBeans(WireConnection& connection, std::int64_t amount) {
    if (!m_accounts.addGold(connection.userId, amount)) return;
    // addGold reports only success and may have stopped the balance at zero, so it is read back
    // and the client gets the new total, not the amount.
    const std::optional<Account> account = m_accounts.findById(connection.userId);
    if (!account) return;
    connection.send(Outgoing(MsgId::SC_TASK_UPDATE_GAMECURRENCY, connection.userId).add(0).add(account->gold));
}

void BenefitService::onClaim(WireConnection& connection, Pack& message) {
    Varnesk::CS_BENEFIT_GETAWARD_REQ request;
    readField(message, request);
    Varnesk::GC_TASK_GETAWARD result;
    result.nTaskID = request.nTaskID;
    const BenefitSpec* benefit = findBenefit(request.nTaskID);
    const std::optional<LedgerEntry> entry = m_ledger.entry(connection.userId);
    // Tested before claimBenefit, so a claim without a phone leaves the book untouched. It also
    // ensures that entry holds a value when the phone credit branch below reads it. An unknown id
    // passes through to the book.
    if (benefit != nullptr && benefit->currency == kPhoneCredit && (!entry || entry->boundPhone.empty())) {
        result.nResult = kClaimNeedsPhone;
        connection.send(Outgoing(MsgId::SC_BENEFIT_GETAWARD, connection.userId).add(result));
        return;
    }
    std::int32_t unlocked = 0;
    const TaskBook::Claim claim = m_book.claimBenefit(connection.userId, request.nTaskID, unlocked);
    result.nResult = claim == TaskBook::Claim::Paid ? Varnesk::kAwardGranted : kClaimRefused;
    if (claim == TaskBook::Claim::Paid) {
        // benefit is dereferenced without a null test, so the book must answer Paid only for ids
        // that findBenefit knows.
        if (benefit->currency == kPhoneCredit)
            logLine("lobby: player {} is owed {} in phone credit on {}", connection.userId, benefit->amount,
                    entry->boundPhone);
        else
            payBeans(connection, benefit->amount);
        logLine("lobby: player {} collects benefit {}", connection.userId, benefit->id);
    }
    connection.send(Outgoing(MsgId::SC_BENEFIT_GETAWARD, connection.userId).add(result));
    // Zero means that the claim opened no further benefit.
    if (unlocked != 0)
        connection.send(
            Outgoing(MsgId::SC_BENEFIT_NEWTASK_INFO, connection.userId).add(Varnesk::GC_NEWTASK_INFO{0, unlocked}));
}

void BenefitService::onInviteStates(WireConnection& connection, Pack& message) {
    std::uint16_t count = 0;
    readField(message, count);
    const std::map<std::int32_t, Progress> open = m_book.openBenefits(connection.userId);
    Varnesk::SC_GET_INVITETASK_STATUS_ACK states;
    for (std::uint16_t i = 0; i < count; ++i) {
        std::int32_t id = 0;
        // Each id is read before it can be skipped, which keeps the next read in place. Ids that
        // are unknown, count something other than invitations or are not open get no entry: three
        // ids with one unknown give at most two entries, matched by id and not by position.
        readField(message, id);
        const BenefitSpec* benefit = findBenefit(id);
        const auto found = open.find(id);
        if (benefit == nullptr || benefit->counter != TaskCounter::Invited || found == open.end()) continue;
        // The state is written here as 1 or 0, not through stateOf.
        states.vecStatus.push_back({id, found->second.done ? 1 : 0});
    }
    connection.send(Outgoing(MsgId::SC_GET_INVITETASK_STATUS_ACK, connection.userId).add(states));
}

void BenefitService::onInviteRecords(WireConnection& connection) {
    Varnesk::SC_GET_INVITERECORD_ACK records;
    records.vecRecords = m_book.invites(connection.userId);
    connection.send(Outgoing(MsgId::SC_GET_INVITERECORD_ACK, connection.userId).add(records));
}

void BenefitService::onShare(WireConnection& connection) {
    logLine("lobby: player {} shared to his circle of friends", connection.userId);
    sendSteps(connection, m_book.shared(connection.userId));
}

}  // namespace devserver
