/*
 * Builds the services in the order they need each other, binds the four ports, and then runs the
 * wire side on a single I/O thread until it is stopped. What the services hold belongs to that
 * thread once it runs, so stopping and reading tiles are posted to it from outside. A failed start
 * returns its error text and leaves the running flag unset, which turns a later stop or tile query
 * into a no-op.
 */
#include "dev_server.h"

#include <future>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "account_ledger.h"
#include "account_service.h"
#include "account_store.h"
#include "benefit_service.h"
#include "bulletin_service.h"
#include "game_service.h"
#include "http_service.h"
#include "living_service.h"
#include "lobby_service.h"
#include "login_service.h"
#include "match_service.h"
#include "purse_ledger.h"
#include "server_context.h"
#include "server_log.h"
#include "shop_service.h"
#include "task_service.h"
#include "wire_listener.h"

namespace devserver {

struct DevServer::Impl {
    // Declared first so that it is destroyed last: everything below holds sockets of it.
    boost::asio::io_context io;
    // Members are destroyed in reverse order, so a service goes before those above it that it
    // refers to: the benefits, for one, hold references to the task book, the ledger and the
    // accounts. A new member belongs below what it uses.
    std::unique_ptr<AccountStore> accounts;
    std::unique_ptr<AccountLedger> ledger;
    std::unique_ptr<ServerContext> context;
    std::unique_ptr<GameService> games;
    std::unique_ptr<MatchService> matches;
    std::unique_ptr<LobbyService> lobby;
    std::unique_ptr<AccountService> accountSide;
    std::unique_ptr<PurseLedger> purses;
    std::unique_ptr<ShopService> shop;
    std::unique_ptr<LivingService> living;
    BulletinService bulletins;
    TaskBook taskBook;
    std::unique_ptr<BenefitService> benefits;
    std::unique_ptr<TaskService> tasks;
    std::unique_ptr<LoginService> login;
    std::unique_ptr<WireListener> loginListener;
    std::unique_ptr<WireListener> lobbyListener;
    std::unique_ptr<WireListener> gameListener;
    HttpService http;
    std::thread ioThread;
    // Set at the very end of a successful start. The I/O thread does not touch it; the caller's
    // side alone reads and writes it.
    bool running = false;
};

DevServer::DevServer() : m_impl(std::make_unique<Impl>()) {}

DevServer::~DevServer() {
    stop();
}

std::string DevServer::start(const ServerOptions& options) {
    Impl& impl = *m_impl;
    std::string error;
    impl.accounts = AccountStore::open(options.dataDirectory, error);
    if (!impl.accounts) return error;
    impl.context = std::make_unique<ServerContext>(impl.io, *impl.accounts);
    impl.context->seed = options.seed;
    impl.context->heartbeat = options.heartbeat;
    impl.context->walls.assign(options.walls.begin(), options.walls.end());
    // An empty function leaves the context's own clock in place.
    if (options.clock) impl.context->clock = options.clock;
    impl.context->matchPeriod = options.matchPeriod;
    impl.games = std::make_unique<GameService>(*impl.context);
    impl.matches = std::make_unique<MatchService>(*impl.context, *impl.games);
    // The match service takes the game service in its constructor, so the link the other way can
    // be set only once both exist.
    impl.games->setMatchService(impl.matches.get());
    impl.lobby = std::make_unique<LobbyService>(*impl.context, *impl.games);
    impl.ledger = AccountLedger::open(options.dataDirectory, error);
    if (!impl.ledger) return error;
    // A plain pointer: the ledger stays owned here and has to outlive its use through the context.
    impl.context->ledger = impl.ledger.get();
    impl.accountSide = std::make_unique<AccountService>(*impl.ledger);
    impl.lobby->addModule(*impl.accountSide);
    impl.purses = PurseLedger::open(options.dataDirectory, error);
    if (!impl.purses) return error;
    impl.shop = std::make_unique<ShopService>(*impl.ledger, *impl.purses);
    impl.lobby->addModule(*impl.shop);
    impl.lobby->addModule(impl.bulletins);
    impl.living = std::make_unique<LivingService>(*impl.purses, options.seed);
    impl.games->addModule(*impl.living);
    // The benefits on the lobby side and the tasks on the game side are given the same task book,
    // so progress made at a table can be seen in the lobby.
    impl.benefits = std::make_unique<BenefitService>(impl.taskBook, *impl.accounts, *impl.ledger);
    impl.lobby->addModule(*impl.benefits);
    impl.tasks = std::make_unique<TaskService>(impl.taskBook, *impl.games);
    impl.games->addModule(*impl.tasks);
    impl.login = std::make_unique<LoginService>(*impl.context, *impl.lobby, *impl.games);
    impl.loginListener = std::make_unique<WireListener>(impl.io, *impl.login, "login");
    impl.lobbyListener = std::make_unique<WireListener>(impl.io, *impl.lobby, "lobby");
    impl.gameListener = std::make_unique<WireListener>(impl.io, *impl.games, "game");

    // All three listeners are bound before one of them starts, so a port already taken ends the
    // start before anything is served.
    for (const auto& [listener, port] : {std::pair{impl.loginListener.get(), options.loginPort},
                                         std::pair{impl.lobbyListener.get(), options.lobbyPort},
                                         std::pair{impl.gameListener.get(), options.gamePort}}) {
        error = listener->bind(port);
        if (!error.empty()) return error;
    }
    // The ports are read back from the listeners because an option of 0 leaves the choice to the
    // system. HTTP is bound after them, as it is given the login port really in use.
    impl.context->lobbyPort = impl.lobbyListener->port();
    impl.context->gamePort = impl.gameListener->port();
    error = impl.http.bind(options.httpPort, impl.loginListener->port());
    if (!error.empty()) return error;
    impl.context->httpPort = impl.http.port();

    impl.loginListener->start();
    impl.lobbyListener->start();
    impl.gameListener->start();
    impl.lobby->start();
    impl.http.start();
    // No handler of the io context runs before this thread calls run, so the setup above needs no
    // lock. The listeners and the lobby start first because run returns at once when nothing is
    // pending.
    impl.ioThread = std::thread([&impl] { impl.io.run(); });
    impl.running = true;
    const BoundPorts bound = ports();
    logLine("serving HTTP on {}:{}, login on {}, lobby on {}, game on {}", kLoopbackAddress, bound.http, bound.login,
            bound.lobby, bound.game);
    return {};
}

// A second call returns at once, so the destructor may follow an explicit stop. It must not be
// called on the I/O thread, which cannot join itself.
void DevServer::stop() {
    Impl& impl = *m_impl;
    if (!impl.running) return;
    impl.running = false;
    impl.http.stop();
    // Sockets and tables are closed on the thread that uses them, so no handler is halfway through
    // one. Stopping the io context comes last, since handlers still queued after that do not run.
    boost::asio::post(impl.io, [&impl] {
        impl.loginListener->stop();
        impl.lobbyListener->stop();
        impl.gameListener->stop();
        impl.lobby->closeAll();
        impl.games->closeAll();
        impl.io.stop();
    });
    // The posted work refers to the Impl, so this wait also keeps it alive until the closing is
    // done.
    impl.ioThread.join();
}

// All four are 0 until start has built the listeners.
BoundPorts DevServer::ports() const {
    const Impl& impl = *m_impl;
    if (!impl.loginListener) return {};
    return {impl.http.port(), impl.loginListener->port(), impl.lobbyListener->port(), impl.gameListener->port()};
}

std::vector<SeatTiles> DevServer::tilesAt(std::int8_t room, std::uint8_t table) {
    Impl& impl = *m_impl;
    if (!impl.running || !impl.games) return {};
    std::promise<std::vector<SeatTiles>> answer;
    std::future<std::vector<SeatTiles>> seats = answer.get_future();
    // The captures by reference hold because the caller waits in get until the answer is set.
    // Called on the I/O thread itself, it would wait for work that this same thread has yet to
    // run.
    boost::asio::post(impl.io, [&] { answer.set_value(impl.games->tilesAt(room, table)); });
    return seats.get();
}

}  // namespace devserver
