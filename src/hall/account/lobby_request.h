/// The one way the account logic sends a request: on the lobby connection, through the application object. A tap
/// may watch every request on its way out (a trace, or a test that checks the bytes); it sees the message before
/// the connection stamps the player's id into it.
#pragma once

#include <functional>

#include "net/wire/pack.h"
#include "protocol/msg_catalogue.h"
#include "protocol/record_io.h"

namespace account {

using RequestTap = std::function<void(const Pack&)>;

void SendLobbyRequest(Pack& pack);
/// Replaces the tap; an empty function removes it.
void SetRequestTap(RequestTap tap);

/// A request with an empty body.
inline void SendLobbyRequest(protocol::MsgId id) {
    Pack pack(protocol::ToWire(id));
    SendLobbyRequest(pack);
}

/// A request whose body is one record.
template <Varnesk::Record R>
void SendLobbyRequest(protocol::MsgId id, const R& body) {
    Pack pack(protocol::ToWire(id));
    pack.buffer << body;
    SendLobbyRequest(pack);
}

}  // namespace account
