/// The broadcast bulletins: a welcome in colour markup, sent with every list of game servers, which the client asks
/// for on its way into the lobby, into a room and back.
#pragma once

#include "lobby_service.h"

namespace devserver {

class BulletinService : public LobbyModule {
public:
    bool onMessage(WireConnection& /*connection*/, Pack& /*message*/) override { return false; }
    void onGameListSent(WireConnection& connection) override { sendWelcome(connection); }

    static void sendWelcome(WireConnection& connection);
};

}  // namespace devserver
