/// The lobby server's benefits: the benefit list at every lobby login, claims (a benefit pays once, a repeating
/// one each time it is done again, and paying a benefit of a chain opens the next), the share to the circle of
/// friends, the states of the invitation benefits and the friends the player invited.
#pragma once

#include "account_ledger.h"
#include "lobby_service.h"
#include "task_book.h"

namespace devserver {

class BenefitService : public LobbyModule {
public:
    BenefitService(TaskBook& book, AccountStore& accounts, AccountLedger& ledger)
        : m_book(book), m_accounts(accounts), m_ledger(ledger) {}

    bool onMessage(WireConnection& connection, Pack& message) override;
    void onLoggedIn(WireConnection& connection) override;

    /// Tells the player's lobby client that these benefits moved on.
    static void sendSteps(WireConnection& connection, const std::vector<Step>& steps);

private:
    void onClaim(WireConnection& connection, Pack& message);
    void onInviteStates(WireConnection& connection, Pack& message);
    void onInviteRecords(WireConnection& connection);
    void onShare(WireConnection& connection);
    void payBeans(WireConnection& connection, std::int64_t amount);

    TaskBook& m_book;
    AccountStore& m_accounts;
    AccountLedger& m_ledger;
};

}  // namespace devserver
