/// What the three server families share: the accounts, the sessions, where each family listens, and the clock.
#pragma once

#include <chrono>
#include <cstdint>

#include <boost/asio/io_context.hpp>

#include "account_store.h"
#include "player_sessions.h"

namespace devserver {

class AccountLedger;

struct ServerContext {
    ServerContext(boost::asio::io_context& ioContext, AccountStore& store) : io(ioContext), accounts(store) {}

    boost::asio::io_context& io;
    AccountStore& accounts;
    /// The account state beyond the login; where a bound phone may stand for the account name.
    AccountLedger* ledger = nullptr;
    PlayerSessions sessions;
    std::uint16_t lobbyPort = 0;
    std::uint16_t gamePort = 0;
    std::uint32_t seed = 0;
    std::chrono::milliseconds heartbeat{10000};
};

/// The address every family gives out for itself.
inline constexpr const char* kLoopbackAddress = "127.0.0.1";

}  // namespace devserver
