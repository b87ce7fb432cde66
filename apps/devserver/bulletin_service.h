/// The broadcast bulletins: a welcome in colour markup, then any bulletins given at start-up, sent with every list of
/// game servers, which the client asks for on its way into the lobby, into a room and back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "lobby_service.h"

namespace devserver {

class BulletinService : public LobbyModule {
public:
    bool onMessage(WireConnection& /*connection*/, Pack& /*message*/) override { return false; }
    void onGameListSent(WireConnection& connection) override { sendAll(connection); }

    /// Bulletins (UTF-8, markup as it stands) sent after the welcome, in order, keys following the welcome's.
    void setExtra(std::vector<std::string> texts) { m_extra = std::move(texts); }
    void sendAll(WireConnection& connection) const;

private:
    std::vector<std::string> m_extra;
};

/// The bulletins of a text file, one a line; empty lines and lines that start with `#` are left out.
std::vector<std::string> readBulletins(const std::filesystem::path& file);

}  // namespace devserver
