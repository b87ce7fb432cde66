#include "hall/account/lobby_request.h"

#include <utility>

#include "core/game_app.h"

namespace account {
namespace {

RequestTap& tap() {
    static RequestTap current;
    return current;
}

}  // namespace

void SendLobbyRequest(Pack& pack) {
    if (tap()) tap()(pack);
    CGameApp::Inst()->SendPack(pack);
}

void SetRequestTap(RequestTap next) {
    tap() = std::move(next);
}

}  // namespace account
