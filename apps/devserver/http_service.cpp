/*
 * Answers GET requests on the loopback address from a thread of its own, with text and JSON built
 * from constants and the ports in use, and with pictures made on request. The calls go in order:
 * bind registers the routes and takes the port, start runs the listening loop on m_thread, and
 * stop, which the destructor also calls, ends the loop and joins the thread. Handlers read m_port
 * and m_loginPort at each request, so both must be settled before start.
 */
#include "http_service.h"

#include <chrono>

#include <fmt/format.h>
#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "charge_page.h"
#include "game_icons.h"
#include "match_picture.h"
#include "match_service.h"
#include "server_context.h"
#include "server_log.h"
#include "task_catalogue.h"

namespace devserver {

namespace {

/// One game of the family's list; this game's launch token holds the name the client knows itself by.
struct ListedGame {
    // The literals go to the JSON writer as they stand, so this source must stay UTF-8.
    const char* name;
    const char* icon;
    const char* iosToken;
    const char* androidToken;
    GameIcon picture;
};

constexpr ListedGame kGames[] = {
    {"四人麻将", "mahjong.png", "vididi://", "com.vididi.mahjong", GameIcon::Mahjong},
    {"斗地主", "landlord.png", "landlord://", "com.vididi.landlord", GameIcon::Landlord},
    {"象棋", "chess.png", "xiangqi://", "com.vididi.xiangqi", GameIcon::Chess},
};

constexpr int kIconSide = 128;
constexpr const char* kJson = "application/json; charset=utf-8";

}  // namespace

HttpService::HttpService() : m_server(std::make_unique<httplib::Server>()) {}

HttpService::~HttpService() {
    stop();
}

std::string HttpService::loginConfiguration() const {
    // With login port 9000 the body is the line "1", then a line with the loopback address and
    // ":9000".
    return fmt::format("{}\n{}:{}\n", kNewestVersionCode, kLoopbackAddress, m_loginPort);
}

std::string HttpService::gameList() const {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> json(text);
    json.StartObject();
    json.Key("title");
    json.StartObject();
    json.Key("imageRoot");
    // The root ends in a slash so that root plus an entry's icon name gives a path the icons route
    // serves. It names the port really bound, which matters when bind was asked for port 0.
    json.String(fmt::format("http://{}:{}/icons/", kLoopbackAddress, m_port).c_str());
    json.EndObject();
    json.Key("games");
    json.StartArray();
    for (const ListedGame& game : kGames) {
        json.StartObject();
        json.Key("name");
        json.String(game.name);
        json.Key("icon");
        json.String(game.icon);
        json.Key("iostoken");
        json.String(game.iosToken);
        json.Key("androidtoken");
        json.String(game.androidToken);
        json.Key("appstorepath");
        json.String("");
        json.Key("apkpath");
        json.String("");
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return text.GetString();
}

std::string HttpService::bind(std::uint16_t port, std::uint16_t loginPort) {
    m_loginPort = loginPort;
    httplib::Server& server = *m_server;
    // Sharing the port with another server would split the requests between the two, so a taken port must fail.
    server.set_socket_options([](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server.Get("/login.txt", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(loginConfiguration(), "text/plain; charset=utf-8");
    });
    server.Get("/gamelist.json", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(gameList(), kJson);
    });
    server.Get(kChargePath, [](const httplib::Request&, httplib::Response& response) {
        response.set_content(chargePage(), "text/html; charset=utf-8");
    });
    server.Get("/benefit.json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(benefitJson(), kJson);
    });
    server.Get(MatchService::kPicturePath, [](const httplib::Request&, httplib::Response& response) {
        response.set_content(drawMatchPicture(), "image/png");
    });
    // The pattern admits lowercase letters before ".png" only, so an icon named with a digit or
    // hyphen would never reach this handler. For /icons/chess.png the capture is "chess.png",
    // which is matched against the icon names in kGames.
    server.Get(R"(/icons/([a-z]+\.png))", [](const httplib::Request& request, httplib::Response& response) {
        for (const ListedGame& game : kGames) {
            if (request.matches[1] == game.icon)
                return response.set_content(gameIconPng(game.picture, kIconSide), "image/png");
        }
        response.status = 404;
    });

    // m_port is set only once a bind has succeeded, so it still being 0 below is the sign of
    // failure.
    if (port == 0) {
        const int chosen = server.bind_to_any_port(kLoopbackAddress);
        if (chosen > 0) m_port = static_cast<std::uint16_t>(chosen);
    } else if (server.bind_to_port(kLoopbackAddress, port)) {
        m_port = port;
    }
    if (m_port == 0)
        return fmt::format("the HTTP server cannot listen on {}:{}: the port is in use", kLoopbackAddress, port);
    return {};
}

void HttpService::start() {
    // Needs an earlier bind that returned an empty string: the wait below ends only when the loop
    // is running.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop before the loop runs would be lost, so the start returns once it runs.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HttpService::stop() {
    // Without a running thread there is nothing to end, so stop may be called twice or before
    // start. The join must come before m_server is destroyed, because the thread uses it.
    if (!m_thread.joinable()) return;
    m_server->stop();
    m_thread.join();
}

}  // namespace devserver
