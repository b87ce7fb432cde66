/// Accepts the connections of one server family on a loopback port and hands each to that family.
#pragma once

#include <cstdint>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "wire_connection.h"

namespace devserver {

class WireListener {
public:
    WireListener(boost::asio::io_context& io, WireService& service, std::string family);

    /// Binds 127.0.0.1 at the port (0: any free port); the error's text, or empty on success.
    std::string bind(std::uint16_t port);
    void start();
    void stop();
    std::uint16_t port() const { return m_port; }

private:
    void acceptNext();

    boost::asio::ip::tcp::acceptor m_acceptor;
    WireService& m_service;
    std::string m_family;
    std::uint16_t m_port = 0;
};

}  // namespace devserver
