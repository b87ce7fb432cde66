/// What the three server families share: the accounts, the sessions, where each family listens, the clock the
/// tables play by, and the walls prepared for them.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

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
    std::uint16_t httpPort = 0;
    /// How often the weekly match comes round.
    std::chrono::seconds matchPeriod{300};
    std::uint32_t seed = 0;
    std::chrono::milliseconds heartbeat{10000};
    /// Prepared walls, each taken by the next hand that starts.
    std::deque<std::vector<std::int8_t>> walls;
    std::function<std::chrono::milliseconds()> clock = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
};

/// The address every family gives out for itself.
inline constexpr const char* kLoopbackAddress = "127.0.0.1";

}  // namespace devserver
