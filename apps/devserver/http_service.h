/// The servers' HTTP side: the login configuration (the newest version code, then the login server's address), the
/// game list with its icons, and the benefit configuration. Every page is a GET that needs nothing from the body.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace devserver {

class HttpService {
public:
    /// The newest version code the login configuration names; no client asks to update for it.
    static constexpr int kNewestVersionCode = 1;

    HttpService();
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    /// Binds 127.0.0.1 at the port (0: any free port); the error's text, or empty on success.
    std::string bind(std::uint16_t port, std::uint16_t loginPort);
    void start();
    void stop();
    std::uint16_t port() const { return m_port; }

    std::string loginConfiguration() const;
    std::string gameList() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::uint16_t m_port = 0;
    std::uint16_t m_loginPort = 0;
};

}  // namespace devserver
