/// One TCP connection to a server, with the two threads that serve it: an I/O thread that runs the socket's
/// completions and a dealer thread that gathers send blocks and unpacks received frames every 10 ms. Results come
/// back as texts (none on success) and through three callbacks. A client may connect again after a close; each
/// connection starts clean: nothing half-sent or half-received of the last one carries over, whole messages
/// queued or received survive, and a late completion of an old socket is never reported for the new one. A
/// received message comes through the receive callback of the connection that received it; what a connection
/// still reads after the owner closed it is not taken in.
/// The owner calls Connect, ConnectToDomain, SendData, Close and Shutdown from one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/wire/pack_dealer.h"

namespace Net {

enum class ELogType : int { Error = 0, Warning = 1, Info = 2 };

/// An error text, or nothing on success.
using ErrorText = std::optional<std::string>;
/// Called with an empty text and 0 on success, else with the error's text and code.
using ConnectCallback = std::function<void(std::string_view text, int code)>;
using DisconnectCallback = std::function<void(std::string_view text, int code)>;
using LogCallback = std::function<void(ELogType level, const char* function, int line, std::string_view text)>;

class CNetClient {
public:
    enum State : int { Idle = 0, Connecting = 1, Connected = 2, Closed = 3, ShutDown = 4 };

    static constexpr int kSendBufferSize = 8192;
    static constexpr int kPassMilliseconds = 10;

    explicit CNetClient(IPackDealerCreator& creator);
    ~CNetClient();
    CNetClient(const CNetClient&) = delete;
    CNetClient& operator=(const CNetClient&) = delete;

    /// Connects to a numeric IPv4 address; the result arrives through onConnect.
    ErrorText Connect(std::string_view address, std::uint32_t port, ConnectCallback onConnect, RecvCallback onRecv,
                      DisconnectCallback onDisconnect);
    /// Resolves the name on the calling thread, then connects to its addresses one after another.
    ErrorText ConnectToDomain(std::string_view host, std::uint32_t port, ConnectCallback onConnect, RecvCallback onRecv,
                              DisconnectCallback onDisconnect);
    /// Queues one whole message; it leaves once a connection is up.
    ErrorText SendData(const std::uint8_t* bytes, std::uint32_t length);
    /// Closes the connection; the threads keep running.
    void Close();
    /// Closes and ends both threads for good; returns once they have ended. Later connects are refused.
    void Shutdown();

    int GetState() const;
    void SetLogCallback(LogCallback onLog);

    /// The text of an error value (its category is not looked at); nothing for 0.
    static ErrorText ConvertBoostErrorToStr(int value);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Net
