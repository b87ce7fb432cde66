// The older start-up check: the configuration file of the update server names the newest version and the login
// server. The login logic has its own live fetch; this one is kept for deployments that still publish the file.
#include <cstdlib>
#include <string>
#include <vector>

#include "config/deployment.h"
#include "core/game_app.h"
#include "core/game_app_logic.h"
#include "core/popups/popup_box.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/io/http.h"
#include "platform/host_bridge.h"

namespace {

constexpr const char* kUpdateFilePath = "/phone/phonesrv_tumj_android_release.ini";
constexpr const char* kRequestHeader = "Content-Type: application/json; charset=utf-8";
constexpr const char* kRequestData = "method=events.all.list";
constexpr float kPopupUnused = -1;

std::vector<std::string> linesOf(const std::string& body) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = body.find('\n'); end != std::string::npos; end = body.find('\n', start)) {
        lines.push_back(body.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(body.substr(start));
    return lines;
}

}  // namespace

void CGameApp::SetUpdateServerAddress(std::string host, int port) {
    strUpdateServAddr = std::move(host);
    nUpdateServPort = port;
}

void CGameApp::CheckUpdate(bool enterLogin) {
    engine::HttpRequest request;
    request.url = "http://" + strUpdateServAddr + ":" + std::to_string(nUpdateServPort) + kUpdateFilePath;
    request.headers.emplace_back(kRequestHeader);
    request.data = kRequestData;
    ShowHoldOn(nullptr, true);
    CGameAppLogic::Inst()->setbCheckUpdated(false);
    engine::Http::instance().get(std::move(request), [this, enterLogin](const engine::HttpResponse& reply) {
        OnUpdateFileResponse(reply.succeeded, reply.body, enterLogin);
    });
}

void CGameApp::OnUpdateFileResponse(bool succeeded, const std::string& body, bool enterLogin) {
    ShowHoldOn(nullptr, false);
    const std::vector<std::string> lines = linesOf(body);
    const std::size_t colon = lines.size() < 2 ? std::string::npos : lines[1].find(':');
    if (!succeeded || colon == std::string::npos) {
        SetLoginServerAddress(std::string(), 0);
        PopupLayer::CreatePopupLayerOneBtn(nullptr, CGameMsgBoxString::GetContent("msgTitle"),
                                           CGameMsgBoxString::GetContent("msgFailConnect"), kPopupUnused, kPopupUnused);
        return;
    }
    CGameAppLogic::Inst()->setbCheckUpdated(true);
    const std::string port = lines[1].substr(colon + 1);
    SetLoginServerAddress(lines[1].substr(0, colon), static_cast<int>(std::strtol(port.c_str(), nullptr, 10)));
    if (std::strtol(lines[0].c_str(), nullptr, 10) > androidGetVersionCode()) androidCheckUpdate();
    if (enterLogin) EnterLogin();
}
