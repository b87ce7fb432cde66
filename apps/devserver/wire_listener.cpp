/*
 * Opens a loopback acceptor in bind, which must succeed before start, then keeps one accept
 * pending at a time until stop, turning each accepted socket into a WireConnection that reports to
 * the shared service.
 */
#include "wire_listener.h"

#include <fmt/format.h>

namespace devserver {

WireListener::WireListener(boost::asio::io_context& io, WireService& service, std::string family)
    : m_acceptor(io), m_service(service), m_family(std::move(family)) {}

std::string WireListener::bind(std::uint16_t port) {
    using boost::asio::ip::tcp;
    const tcp::endpoint endpoint(boost::asio::ip::address_v4::loopback(), port);
    boost::system::error_code error;
    // Each step runs only if the one before succeeded, so error keeps the first failure for the
    // returned text.
    m_acceptor.open(endpoint.protocol(), error);
    if (!error) m_acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) m_acceptor.bind(endpoint, error);
    if (!error) m_acceptor.listen(tcp::socket::max_listen_connections, error);
    if (error) {
        boost::system::error_code ignored;
        m_acceptor.close(ignored);
        return fmt::format("the {} server cannot listen on 127.0.0.1:{}: {}", m_family, port, error.message());
    }
    // Read back from the socket, because port 0 leaves the choice to the system.
    m_port = m_acceptor.local_endpoint().port();
    return {};
}

void WireListener::start() {
    acceptNext();
}

void WireListener::stop() {
    boost::system::error_code ignored;
    m_acceptor.close(ignored);
}

void WireListener::acceptNext() {
    m_acceptor.async_accept([this](const boost::system::error_code& error, boost::asio::ip::tcp::socket socket) {
        if (error) {
            // Closing the acceptor aborts a pending accept; if one had already completed, the next
            // accept fails on the closed acceptor, which is_open catches. Other errors only lead
            // to another accept.
            if (error == boost::asio::error::operation_aborted || !m_acceptor.is_open()) return;
        } else {
            std::make_shared<WireConnection>(std::move(socket), m_service, m_family)->start();
        }
        acceptNext();
    });
}

}  // namespace devserver
