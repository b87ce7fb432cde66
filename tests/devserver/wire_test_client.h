/// A client of the development server made from the wire layer alone: one connection, the messages it received in
/// order, and waits that end on a condition or after a few seconds.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "net/wire/game_net_packer.h"
#include "net/wire/net_client.h"
#include "net/wire/pack.h"
#include "protocol/msg_catalogue.h"

namespace devserver_test {

inline constexpr std::chrono::seconds kPatience{5};

class WireTestClient {
public:
    WireTestClient();
    ~WireTestClient();

    bool connect(std::uint16_t port);
    /// Sends with the player's id in the header, as the client's dispatcher stamps it.
    void send(const Pack& message);
    std::uint32_t userId = 0;

    /// The first message with that id not yet taken; earlier ones of other ids stay queued.
    std::optional<Pack> waitFor(protocol::MsgId id, std::chrono::milliseconds patience = kPatience);
    /// Whether a message with that id arrives within the time.
    /// The ids received so far and not taken, in order of arrival, waiting until there are at least that many.
    std::vector<std::uint16_t> idsReceived(std::size_t atLeast, std::chrono::milliseconds patience = kPatience);
    bool receives(protocol::MsgId id, std::chrono::milliseconds patience) { return waitFor(id, patience).has_value(); }
    bool waitClosed(std::chrono::milliseconds patience = kPatience);

private:
    CGameNetDealerCreator m_creator;
    Net::CNetClient m_client;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Pack> m_received;
    std::optional<int> m_connectResult;
    bool m_closed = false;
};

}  // namespace devserver_test
