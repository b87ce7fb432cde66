#include "net/wire/net_client.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace Net {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

struct ErrorName {
    int value;
    const char* text;
};

constexpr ErrorName kErrorNames[] = {
    {1, "boost::asio::error::no_permission"},
    {2, "boost::asio::error::host_not_found_try_again"},
    {3, "boost::asio::error::no_recovery"},
    {4, "boost::asio::error::interrupted"},
    {9, "boost::asio::error::bad_descriptor"},
    {10, "boost::asio::error::socket_type_not_supported"},
    {11, "boost::asio::error::try_again"},
    {12, "boost::asio::error::no_memory"},
    {13, "boost::asio::error::access_denied"},
    {14, "boost::asio::error::fault"},
    {22, "boost::asio::error::invalid_argument"},
    {24, "boost::asio::error::no_descriptors"},
    {32, "boost::asio::error::broken_pipe"},
    {36, "boost::asio::error::name_too_long"},
    {88, "boost::asio::error::not_socket"},
    {90, "boost::asio::error::message_size"},
    {92, "boost::asio::error::no_protocol_option"},
    {95, "boost::asio::error::operation_not_supported"},
    {97, "boost::asio::error::address_family_not_supported"},
    {98, "boost::asio::error::address_in_use"},
    {100, "boost::asio::error::network_down"},
    {101, "boost::asio::error::network_unreachable"},
    {102, "boost::asio::error::network_reset"},
    {103, "boost::asio::error::connection_aborted"},
    {104, "boost::asio::error::connection_reset"},
    {105, "boost::asio::error::no_buffer_space"},
    {106, "boost::asio::error::already_connected"},
    {107, "boost::asio::error::not_connected"},
    {108, "boost::asio::error::shut_down"},
    {110, "boost::asio::error::timed_out"},
    {111, "boost::asio::error::connection_refused"},
    {113, "boost::asio::error::host_unreachable"},
    {114, "boost::asio::error::already_started"},
    {115, "boost::asio::error::in_progress"},
    {125, "boost::asio::error::operation_aborted"},
};

constexpr int kTimedOut = 110;
constexpr std::uint32_t kMaxWrite = 8192;
constexpr std::uint32_t kPortMask = 0xffff;

std::string errorText(int value) {
    return CNetClient::ConvertBoostErrorToStr(value).value_or(std::string());
}

}  // namespace

struct CNetClient::Impl {
    struct Callbacks {
        ConnectCallback connect;
        RecvCallback recv;
        DisconnectCallback disconnect;
    };
    // What a completion handler needs to report outside the lock.
    struct Report {
        ConnectCallback connect;
        DisconnectCallback disconnect;
        int code = 0;
        bool retry = false;
    };

    explicit Impl(IPackDealerCreator& creator) : packer(creator.Packer()), unpacker(creator.UnPacker()) {}

    ErrorText connect(std::string_view address, bool byName, std::uint32_t port, ConnectCallback onConnect,
                      RecvCallback onRecv, DisconnectCallback onDisconnect);
    ErrorText openSocket(const tcp& protocol);
    void startConnect(std::uint64_t attempt);
    void onConnected(std::uint64_t attempt, const error_code& error);
    void startRead(std::uint64_t connection);
    void onRead(std::uint64_t connection, const error_code& error, std::size_t bytes);
    void startWrite(std::uint64_t connection);
    void onWritten(std::uint64_t connection, const error_code& error, std::size_t bytes);
    void sendStep();
    void closeLocked();
    void log(ELogType level, const char* function, int line, const std::string& text);
    ErrorText startThreads();
    void AsynThreadFn();
    void PackDealerThreadFn();

    std::atomic<int> state{Idle};
    std::shared_ptr<INetPacker> packer;
    std::shared_ptr<INetUnPacker> unpacker;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    tcp::socket socket{io};
    std::thread ioThread;
    std::thread dealerThread;

    // Held by the dealer while it hands received messages over, and by a connect while it swaps the callbacks:
    // every message goes out through the callbacks of the connection that received it.
    std::mutex delivery;
    // Guards everything below, and every operation on the socket, which the owner's, the I/O and the dealer
    // threads all start.
    std::mutex mutex;
    std::shared_ptr<const Callbacks> callbacks;
    LogCallback onLog;
    std::uint8_t* block = nullptr;
    std::uint32_t blockLength = 0;
    std::uint32_t sent = 0;
    bool writing = false;
    std::uint64_t writeConnection = 0;
    std::string numericAddress;
    std::string hostName;
    std::uint32_t port = 0;
    // Counts connections and attempts; a completion that carries an older number belongs to a socket that is gone.
    std::uint64_t generation = 0;
    std::vector<tcp::endpoint> endpoints;
    std::size_t endpointIndex = 0;
};

CNetClient::CNetClient(IPackDealerCreator& creator) : m_impl(std::make_unique<Impl>(creator)) {}

CNetClient::~CNetClient() {
    Shutdown();
}

ErrorText CNetClient::Connect(std::string_view address, std::uint32_t port, ConnectCallback onConnect,
                              RecvCallback onRecv, DisconnectCallback onDisconnect) {
    return m_impl->connect(address, false, port, std::move(onConnect), std::move(onRecv), std::move(onDisconnect));
}

ErrorText CNetClient::ConnectToDomain(std::string_view host, std::uint32_t port, ConnectCallback onConnect,
                                      RecvCallback onRecv, DisconnectCallback onDisconnect) {
    return m_impl->connect(host, true, port, std::move(onConnect), std::move(onRecv), std::move(onDisconnect));
}

ErrorText CNetClient::SendData(const std::uint8_t* bytes, std::uint32_t length) {
    if (bytes == nullptr || length == 0) return "Invalid params!";
    if (m_impl->packer->AddData(bytes, length) == 0) return "packer::AddData failed!";
    return std::nullopt;
}

void CNetClient::Close() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->closeLocked();
}

void CNetClient::Shutdown() {
    Impl& impl = *m_impl;
    const int state = impl.state.load();
    if (state == Idle || state == ShutDown) return;
    Close();
    impl.work.reset();
    impl.io.stop();
    impl.state = ShutDown;
    if (impl.ioThread.joinable()) impl.ioThread.join();
    if (impl.dealerThread.joinable()) impl.dealerThread.join();
}

int CNetClient::GetState() const {
    return m_impl->state.load();
}

void CNetClient::SetLogCallback(LogCallback onLog) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->onLog = std::move(onLog);
}

ErrorText CNetClient::ConvertBoostErrorToStr(int value) {
    if (value == 0) return std::nullopt;
    for (const ErrorName& name : kErrorNames) {
        if (name.value == value) return std::string(name.text);
    }
    return std::string("unknown error!");
}

ErrorText CNetClient::Impl::connect(std::string_view address, bool byName, std::uint32_t portNumber,
                                    ConnectCallback onConnect, RecvCallback onRecv, DisconnectCallback onDisconnect) {
    if (address.empty() || portNumber == 0 || !onConnect || !onDisconnect) return "InvalidParam";
    if (state == Connected) return "already connected!";
    if (state == ShutDown) return "shut down!";  // the threads are gone for good

    std::unique_lock handing(delivery);
    std::unique_lock lock(mutex);
    // Each attempt gets a fresh socket, so nothing of an earlier attempt or connection can complete on it.
    if (socket.is_open()) closeLocked();
    if (auto failure = openSocket(tcp::v4())) return failure;

    // What the last connection received and the dealer has not handed over yet goes out through its own
    // callback, before this connection's callbacks take over.
    if (const std::shared_ptr<const Callbacks> last = callbacks; last && last->recv) {
        lock.unlock();
        unpacker->UnPack(last->recv);
        lock.lock();
    }
    callbacks =
        std::make_shared<const Callbacks>(Callbacks{std::move(onConnect), std::move(onRecv), std::move(onDisconnect)});
    handing.unlock();
    port = portNumber;
    endpoints.clear();
    endpointIndex = 0;
    error_code failure;
    if (byName) {
        hostName = address;
        numericAddress.clear();
    } else {
        numericAddress = address;
        const auto parsed = asio::ip::make_address(numericAddress, failure);
        if (!failure) endpoints.emplace_back(parsed, static_cast<unsigned short>(port & kPortMask));
    }
    const std::uint64_t attempt = ++generation;
    state = Connecting;
    lock.unlock();

    if (byName) {
        // Resolution blocks the calling thread; its result is reported like a failed connect.
        tcp::resolver resolver(io);
        const auto results =
            resolver.resolve(hostName, std::to_string(port & kPortMask), tcp::resolver::address_configured, failure);
        if (!failure) {
            lock.lock();
            if (generation == attempt) {
                for (const auto& entry : results)
                    endpoints.push_back(entry.endpoint());
            }
            lock.unlock();
        }
    }
    if (failure) {
        const auto report = callbacks->connect;
        report(errorText(failure.value()), failure.value());
    } else {
        lock.lock();
        if (generation == attempt) startConnect(attempt);
        lock.unlock();
    }
    return startThreads();
}

ErrorText CNetClient::Impl::openSocket(const tcp& protocol) {
    error_code error;
    socket.open(protocol, error);
    if (error) return "Open socket failed!";
    socket.set_option(asio::socket_base::send_buffer_size(kSendBufferSize), error);
    if (error) return "set send_buffer_size failed!";
    socket.set_option(tcp::no_delay(true), error);
    if (error) return "set no_delay failed!";
    return std::nullopt;
}

void CNetClient::Impl::startConnect(std::uint64_t attempt) {
    const tcp::endpoint target = endpoints[endpointIndex];
    error_code unbound;
    if (!socket.is_open() || socket.local_endpoint(unbound).protocol() != target.protocol()) {
        error_code ignored;
        socket.close(ignored);
        openSocket(target.protocol());
    }
    socket.async_connect(target, [this, attempt](const error_code& error) { onConnected(attempt, error); });
}

void CNetClient::Impl::onConnected(std::uint64_t attempt, const error_code& error) {
    ConnectCallback report;
    {
        std::lock_guard lock(mutex);
        if (attempt != generation) return;
        if (!error) {
            state = Connected;
            // Resend a frame that the last connection sent only in part, whole; the new stream starts with it.
            if (sent < blockLength) sent = packer->FrameStart(block, blockLength, sent);
            writing = false;
            unpacker->StartNewStream();
            startRead(attempt);
        } else if (error.value() != kTimedOut && endpointIndex + 1 < endpoints.size()) {
            ++endpointIndex;
            error_code ignored;
            socket.close(ignored);
            openSocket(endpoints[endpointIndex].protocol());
            startConnect(attempt);
            return;
        }
        report = callbacks->connect;
    }
    report(errorText(error.value()), error.value());
    if (error.value() == kTimedOut) {
        // A timed-out attempt is tried again at once, and reported again each time.
        std::lock_guard lock(mutex);
        if (attempt != generation) return;
        endpointIndex = 0;
        error_code ignored;
        socket.close(ignored);
        openSocket(endpoints[0].protocol());
        startConnect(attempt);
    }
}

void CNetClient::Impl::startRead(std::uint64_t connection) {
    std::uint32_t size = 0;
    std::uint8_t* buffer = unpacker->AllocRecvBuff(&size);
    socket.async_read_some(asio::buffer(buffer, size), [this, connection](const error_code& error, std::size_t bytes) {
        onRead(connection, error, bytes);
    });
}

void CNetClient::Impl::onRead(std::uint64_t connection, const error_code& error, std::size_t bytes) {
    if (!error) {
        std::uint32_t size = 0;
        std::lock_guard lock(mutex);
        // Bytes of a connection that was closed meanwhile are not taken in: the next connection's callbacks would
        // hand them over as its own. Only this thread touches the receive buffer, and only one read is outstanding.
        if (connection != generation) return;
        unpacker->AddDataAndAutoRecyle(unpacker->AllocRecvBuff(&size), static_cast<std::uint32_t>(bytes));
        if (state == Connected) startRead(connection);
        return;
    }
    DisconnectCallback report;
    {
        std::lock_guard lock(mutex);
        if (connection != generation || state != Connected) return;
        closeLocked();
        report = callbacks->disconnect;
    }
    report(errorText(error.value()), error.value());
}

void CNetClient::Impl::sendStep() {
    std::lock_guard lock(mutex);
    if (state != Connected || writing) return;
    if (sent >= blockLength) {
        packer->Pack(&block, &blockLength);
        sent = 0;
    }
    if (sent < blockLength) startWrite(generation);
}

void CNetClient::Impl::startWrite(std::uint64_t connection) {
    writing = true;
    writeConnection = connection;
    const std::uint32_t length = std::min(blockLength - sent, kMaxWrite);
    socket.async_write_some(
        asio::buffer(block + sent, length),
        [this, connection](const error_code& error, std::size_t bytes) { onWritten(connection, error, bytes); });
}

void CNetClient::Impl::onWritten(std::uint64_t connection, const error_code& error, std::size_t bytes) {
    DisconnectCallback report;
    {
        std::lock_guard lock(mutex);
        if (connection != generation) {
            // The socket was closed after these bytes went out: count them, so that a new connection does not
            // send them again, unless it has already started and taken over the block.
            if (writing && writeConnection == connection) {
                sent += static_cast<std::uint32_t>(bytes);
                writing = false;
            }
            return;
        }
        if (!error) {
            sent += static_cast<std::uint32_t>(bytes);
            if (sent < blockLength) {
                startWrite(connection);
            } else {
                writing = false;
                packer->RecylePackBuff(block);
            }
            return;
        }
        writing = false;
        if (state != Connected) return;
        closeLocked();
        report = callbacks->disconnect;
    }
    report(errorText(error.value()), error.value());
}

void CNetClient::Impl::closeLocked() {
    if (state != ShutDown) state = Closed;
    ++generation;
    if (!socket.is_open()) return;
    error_code error;
    socket.shutdown(tcp::socket::shutdown_both, error);
    if (error && error.value() != ENOTCONN) log(ELogType::Info, "Close", __LINE__, error.message());
    socket.close(error);
    if (error) log(ELogType::Info, "Close", __LINE__, error.message());
}

void CNetClient::Impl::log(ELogType level, const char* function, int line, const std::string& text) {
    if (onLog) onLog(level, function, line, text);
}

ErrorText CNetClient::Impl::startThreads() {
    try {
        if (!ioThread.joinable()) ioThread = std::thread([this] { AsynThreadFn(); });
        if (!dealerThread.joinable()) dealerThread = std::thread([this] { PackDealerThreadFn(); });
    } catch (const std::system_error&) {
        return "CreateThreadFailed";
    }
    return std::nullopt;
}

void CNetClient::Impl::AsynThreadFn() {
    while (state != ShutDown) {
        error_code error;
        io.run(error);
        if (error) {
            std::lock_guard lock(mutex);
            log(ELogType::Error, "AsynThreadFn", __LINE__, error.message());
        }
        if (io.stopped() && state != ShutDown) io.restart();
        std::this_thread::sleep_for(std::chrono::milliseconds(kPassMilliseconds));
    }
}

void CNetClient::Impl::PackDealerThreadFn() {
    while (state != ShutDown) {
        sendStep();
        {
            std::lock_guard handing(delivery);
            std::shared_ptr<const Callbacks> current;
            {
                std::lock_guard lock(mutex);
                current = callbacks;
            }
            // Frames already received are delivered in every state, also after a close.
            if (current && current->recv) unpacker->UnPack(current->recv);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPassMilliseconds));
    }
}

}  // namespace Net
