// mahjong-devserver: the servers' side of the game on this machine, on loopback only.

#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "account_maker.h"
#include "account_store.h"
#include "bulletin_service.h"
#include "dev_server.h"
#include "wall_file.h"

namespace {

// Returns the exit code 1, so a caller can report and leave in one statement. The text goes to
// stderr and keeps stdout for the account line.
int fail(const std::string& text) {
    std::fputs(fmt::format("mahjong-devserver: {}\n", text).c_str(), stderr);
    return 1;
}

// The sum is narrowed to 16 bits without a check here; the range set on --port is what keeps it
// from wrapping.
std::uint16_t portAbove(unsigned base, unsigned offset) {
    return static_cast<std::uint16_t>(base + offset);
}

// Goes through the options, the one-off account mode, and then the server's whole life, returning
// the process's exit code.
int run(int argc, char** argv) {
    CLI::App app("The game's servers on this machine: login configuration, game list, login, lobby and rooms.");
    std::string data = "devserver-data";
    unsigned port = devserver::DevServer::kDefaultHttpPort;
    unsigned seed = 1;
    unsigned heartbeatSeconds = 10;
    unsigned matchPeriodSeconds = 300;
    bool makeAccount = false;
    app.add_option("--data", data, "Folder of the account database")->capture_default_str();
    // The upper limit leaves room for the three ports above: 65532 + 3 = 65535, the highest port
    // there is.
    app.add_option("--port", port,
                   "HTTP port; the login, lobby and game servers listen on the next three ports above it")
        ->capture_default_str()
        ->check(CLI::Range(1, 65532));
    app.add_option("--seed", seed, "Seed of the computer players' seating and of the walls")->capture_default_str();
    std::string wallFile;
    app.add_option("--walls", wallFile, "File of prepared walls, one a line, tile numbers apart");
    std::string bulletinFile;
    app.add_option("--bulletins", bulletinFile,
                   "File of bulletins sent after the welcome ones, one a line, in the client's colour markup");
    // The lower limit of 20 seconds is the same floor that MatchBoard puts under its period; the
    // two should change together.
    app.add_option("--match-period", matchPeriodSeconds, "Seconds from one weekly match to the next")
        ->check(CLI::Range(20U, 86400U));
    app.add_option("--heartbeat", heartbeatSeconds, "Seconds between the lobby's heartbeats")
        ->capture_default_str()
        ->check(CLI::Range(1, 3600));
    app.add_flag("--make-account", makeAccount,
                 "Make an account with a random password, print \"account digest\" on one line and exit");
    // On a bad option or a request for help the macro prints the text and returns from run() with
    // the parser's exit code, so nothing below has happened yet.
    CLI11_PARSE(app, argc, argv);

    // This mode ends before any port is opened or signal blocked. Only the finished pair reaches
    // stdout, so a script can read that line directly.
    if (makeAccount) {
        std::string error;
        auto store = devserver::AccountStore::open(data, error);
        if (!store) return fail(error);
        const auto made = devserver::makeAccount(*store);
        if (!made) return fail("could not make an account");
        std::fputs(fmt::format("{} {}\n", made->account, made->digest).c_str(), stdout);
        return 0;
    }

    // The servers' threads inherit this mask, so the signals wait for the main thread alone.
    sigset_t signals;
    // The same set serves twice: it is blocked here and waited for at the end. sigwait() needs its
    // signals blocked beforehand, and the mask must be in place before start() creates threads.
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    devserver::ServerOptions options;
    options.dataDirectory = data;
    options.httpPort = static_cast<std::uint16_t>(port);
    options.loginPort = portAbove(port, devserver::DevServer::kLoginOffset);
    options.lobbyPort = portAbove(port, devserver::DevServer::kLobbyOffset);
    options.gamePort = portAbove(port, devserver::DevServer::kGameOffset);
    options.seed = seed;
    if (!wallFile.empty()) {
        options.walls = devserver::readWalls(wallFile);
        // A file that was named but gives no wall stops the program, so a mistyped path does not
        // quietly start a server without the prepared walls. The bulletins follow the same rule.
        if (options.walls.empty()) return fail(fmt::format("no wall in {}", wallFile));
    }
    if (!bulletinFile.empty()) {
        options.bulletins = devserver::readBulletins(bulletinFile);
        if (options.bulletins.empty()) return fail(fmt::format("no bulletin in {}", bulletinFile));
    }
    options.heartbeat = std::chrono::seconds(heartbeatSeconds);
    options.matchPeriod = std::chrono::seconds(matchPeriodSeconds);

    devserver::DevServer server;
    // An empty text means the server started; anything else is the reason it did not.
    const std::string error = server.start(options);
    if (!error.empty()) return fail(error);
    int received = 0;
    // The main thread sleeps here until SIGINT or SIGTERM. A signal that came during start()
    // stayed pending and is taken at once, so it too leads to an orderly stop().
    sigwait(&signals, &received);
    server.stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Exceptions thrown on the main thread become a message and exit code 1. Those on other
    // threads do not pass through here.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
