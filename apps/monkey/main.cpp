// mahjong-monkey: the whole client against a development server of its own, under a seeded stream of random
// input: taps on what is on screen and anywhere else, drags, back keys, trips to the background, and the
// server dropping every connection. Afterwards the player must still find his way to a table. The exit code
// says whether he did; a crash or a sanitizer report ends the run earlier. The same seed gives the same input.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "account_store.h"
#include "common/launch_options.h"
#include "core/app/app_delegate.h"
#include "core/scenes/scene_tags.h"
#include "dev_server.h"
#include "engine/base/log.h"
#include "engine/drive/driver.h"
#include "engine/drive/frame_input.h"
#include "engine/drive/node_path.h"
#include "engine/io/audio.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/render/offscreen_surface.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "net/wire/password_digest.h"
#include "platform/host.h"
#include "platform/recording_host.h"

namespace {

constexpr int kFailedStart = 1;
constexpr int kNoWayBack = 3;
// A small phone: the drawing is not what is under test, and a long run draws a great many frames.
constexpr int kFrameWidth = 360;
constexpr int kFrameHeight = 640;
constexpr float kFrame = engine::Driver::kFrameSeconds;
// How long the way back to a table may take, in frames of the client's clock.
constexpr int kRecoveryFrames = 60 * 240;

struct Options {
    std::uint32_t seed = 1;
    int actions = 1000;
    std::filesystem::path data;
    bool verbose = false;
    std::filesystem::path shot;  // a picture of the frame when no way back was found
};

/// The scenes where a player sits at a table.
bool atTable(int tag) {
    return tag == SceneTag_MainGame;
}

/// The account the monkey plays, with the password he types when he finds himself logged out.
struct Player {
    std::string account;
    std::string password;
};

/// A fresh account whose password follows from the seed.
std::optional<Player> makePlayer(const std::filesystem::path& serverData, std::uint32_t seed, std::string& problem) {
    std::unique_ptr<devserver::AccountStore> store = devserver::AccountStore::open(serverData, problem);
    if (!store) return std::nullopt;
    Player player{"monkey" + std::to_string(seed % 100000), "pw" + std::to_string(seed) + "x"};
    devserver::Account record;
    record.account = player.account;
    record.nickname = player.account;
    record.digest = ComplexMD5(player.password.c_str());
    record.headId = 1;
    if (store->add(record) != devserver::AddResult::Added) {
        problem = "the account could not be stored";
        return std::nullopt;
    }
    return player;
}

class Monkey {
public:
    Monkey(const Options& options, Player player, std::unique_ptr<devserver::DevServer>& server,
           devserver::ServerOptions serverOptions)
        : options_(options),
          player_(std::move(player)),
          random_(options.seed),
          server_(server),
          serverOptions_(std::move(serverOptions)) {}

    void run() {
        for (int action = 0; action < options_.actions; ++action) {
            act();
            steps(pick(1, 6));
            if (options_.verbose && action % 1000 == 0) {
                std::fprintf(stderr, "monkey: %d actions, scene %d\n", action, RunningSceneTag());
            }
        }
        input_.cancel();
    }

    /// Plays the player who wants his game back: answers what asks, and walks from wherever he is to a table.
    bool findTable() {
        ensureServer();
        int idle = 0;
        int lastTag = RunningSceneTag();
        int roundsHere = 0;
        for (int frame = 0; frame < kRecoveryFrames; frame += kStepFrames) {
            const int tag = RunningSceneTag();
            if (atTable(tag)) return true;
            roundsHere = tag == lastTag ? roundsHere + 1 : 0;
            lastTag = tag;
            if (tapFirst({"PopupBoxTwoBtnUI/Button_Cancel", "PopupBoxHorUI/Button_OK", "PopupBoxVerUI/Button_OK"})) {
                idle = 0;
            } else if (roundsHere >= kRoundsBeforeBack) {
                // The way on is in sight but the taps do not get through: a page, a panel or a keyboard left
                // open covers it, and the back key closes what is on top.
                engine::FrameInput::key(engine::KeyCode::Back);
                roundsHere = 0;
            } else if (tapWayOn(tag)) {
                idle = 0;
            } else if (++idle % kIdleBeforeBack == 0) {
                // Nothing on the way is in sight at all.
                engine::FrameInput::key(engine::KeyCode::Back);
            }
            steps(kStepFrames);
        }
        return atTable(RunningSceneTag());
    }

    /// What the player was left looking at: the visible nodes, and a picture of the frame when asked for.
    void describeScreen(const std::filesystem::path& shot) {
        std::fprintf(stderr, "monkey: %s\n", driver_.run("tree").c_str());
        if (!shot.empty()) driver_.run("shot " + shot.string());
    }

private:
    static constexpr int kStepFrames = 30;
    // Rounds with nothing to tap before the back key is tried; the servers' answers may take a round or two.
    static constexpr int kIdleBeforeBack = 3;
    // Rounds on one scene before the back key is tried even though the taps found their targets; each step of
    // the way normally leaves its scene well within this.
    static constexpr int kRoundsBeforeBack = 12;
    static constexpr int kDrawEvery = 4;

    /// Taps the next step towards a table on this scene; false when none is in sight.
    bool tapWayOn(int tag) {
        switch (tag) {
            case SceneTag_Login:
                // He may have been logged out with empty fields: he types his account in again.
                if (!isOnScreen("Image_imgAccInputBg") || !isOnScreen("Button_btnLogin")) return false;
                driver_.run("type Image_imgAccInputBg " + player_.account);
                driver_.run("type Image_imgPwdInputBg " + player_.password);
                return tapFirst({"Button_btnLogin"});
            case SceneTag_Reg: return tapFirst({"Button_fanhui", "Button_returnLogin"});
            case SceneTag_HallGameList:
                return tapFirst({"Panel_benefitTips/Button_close", "GameListView/GameBtn1", "CheckBox_youxi"});
            case SceneTag_Lobby:
                return tapFirst({"RoomListView/Button_fangjian1", "Button_fangjian1", "Button_kuaisukaishi"});
            // The room seats him anywhere; at the waiting table he says he is ready.
            default: return tapFirst({"Button_StartGame", "Button_ShortcutToGame"});
        }
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    /// Runs frames; at most the last is drawn, and only one such run in `kDrawEvery`, or when `drawLast` is
    /// false none. Drawing offscreen is most of a frame's cost, and the screens stay long enough under the
    /// input for each to be drawn many times over.
    void steps(int frames, bool drawLast = true) {
        engine::Director& director = engine::Director::instance();
        const bool draw = drawLast && ++runs_ % kDrawEvery == 0;
        for (int i = 0; i < frames; ++i) {
            director.setDrawing(draw && i == frames - 1);
            director.step(kFrame);
            // The network and the downloads answer on threads of their own; give them a moment now and then.
            if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        director.setDrawing(true);
    }

    engine::Vec2 anywhere() {
        return {static_cast<float>(pick(0, kFrameWidth - 1)), static_cast<float>(pick(0, kFrameHeight - 1))};
    }

    /// The centre of a widget that takes touches and is on screen, or anywhere when there is none.
    engine::Vec2 somethingTouchable() {
        std::vector<engine::Rect> targets;
        collect(engine::Director::instance().runningScene(), targets);
        if (targets.empty()) return anywhere();
        const engine::Rect& chosen = targets[static_cast<std::size_t>(pick(0, static_cast<int>(targets.size()) - 1))];
        return {chosen.origin.x + chosen.size.width / 2, chosen.origin.y + chosen.size.height / 2};
    }

    static void collect(engine::Node* node, std::vector<engine::Rect>& targets) {
        if (!node || !node->isVisible()) return;
        if (auto* widget = dynamic_cast<engine::Widget*>(node); widget && widget->isTouchEnabled()) {
            const engine::Rect frame = engine::FrameInput::designToFrame(widget->worldRect());
            if (frame.size.width > 0 && frame.size.height > 0) targets.push_back(frame);
        }
        for (engine::Node* child : node->children())
            collect(child, targets);
    }

    void act() {
        const int roll = pick(0, 999);
        if (roll < 550) {
            tap(somethingTouchable());
        } else if (roll < 750) {
            tap(anywhere());
        } else if (roll < 930) {
            drag();
        } else if (roll < 960) {
            engine::FrameInput::key(engine::KeyCode::Back);
        } else if (roll < 985) {
            driver_.run("background");
            steps(pick(1, 120));
            driver_.run("foreground");
        } else {
            dropConnections();
        }
    }

    void tap(engine::Vec2 at) {
        input_.press(at);
        steps(pick(0, 3));
        input_.release(at);
    }

    void drag() {
        const engine::Vec2 from = somethingTouchable();
        const engine::Vec2 by{static_cast<float>(pick(-kFrameWidth / 2, kFrameWidth / 2)),
                              static_cast<float>(pick(-kFrameWidth / 2, kFrameWidth / 2))};
        const int frames = pick(2, 15);
        input_.press(from);
        for (int i = 1; i <= frames; ++i) {
            const float share = static_cast<float>(i) / static_cast<float>(frames);
            input_.move({from.x + by.x * share, from.y + by.y * share});
            steps(1, i == frames);
        }
        input_.release({from.x + by.x, from.y + by.y});
    }

    /// The servers go away and come back on the same ports, as after a network outage.
    void dropConnections() {
        server_.reset();
        steps(pick(1, 90));
        ensureServer();
    }

    void ensureServer() {
        if (server_) return;
        server_ = std::make_unique<devserver::DevServer>();
        if (const std::string failed = server_->start(serverOptions_); !failed.empty()) {
            engine::logWarning("monkey: the development server did not come back: {}", failed);
            server_.reset();
        }
    }

    static engine::Widget* onScreen(const char* path) {
        auto* widget =
            dynamic_cast<engine::Widget*>(engine::findByPath(engine::Director::instance().runningScene(), path));
        return widget != nullptr && widget->isVisibleOnScreen() ? widget : nullptr;
    }
    static bool isOnScreen(const char* path) { return onScreen(path) != nullptr; }

    bool tapFirst(std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            engine::Widget* widget = onScreen(path);
            if (widget == nullptr) continue;
            const engine::Rect frame = engine::FrameInput::designToFrame(widget->worldRect());
            tap({frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2});
            return true;
        }
        return false;
    }

    Options options_;
    Player player_;
    std::mt19937 random_;
    std::unique_ptr<devserver::DevServer>& server_;
    devserver::ServerOptions serverOptions_;
    engine::FrameInput input_;
    engine::Driver driver_;
    std::uint64_t runs_ = 0;
};

/// The shipped server configuration with the ports of this run's server, in the folder searched first.
bool pointConfigurationAt(const std::filesystem::path& folder, const devserver::BoundPorts& ports) {
    std::optional<std::string> text = engine::Files::readText("WebIni.xml");
    if (!text) {
        engine::logError("monkey: the client's WebIni.xml is missing");
        return false;
    }
    const auto replaceAll = [&text](const std::string& from, const std::string& to) {
        for (std::size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
            text->replace(at, from.size(), to);
    };
    const std::string shipped = std::to_string(devserver::DevServer::kDefaultHttpPort);
    const std::string shippedLogin =
        std::to_string(devserver::DevServer::kDefaultHttpPort + devserver::DevServer::kLoginOffset);
    replaceAll("127.0.0.1:" + shipped, "127.0.0.1:" + std::to_string(ports.http));
    replaceAll("\"" + shippedLogin + "\"", "\"" + std::to_string(ports.login) + "\"");
    return engine::Files::writeAtomically(folder / "WebIni.xml", *text);
}

}  // namespace

int runMonkey(int argc, char** argv) {
    Options options;
    CLI::App cli{"The client under random input against a development server of its own"};
    cli.add_option("--seed", options.seed, "seed of the input stream");
    cli.add_option("--actions", options.actions, "how many random actions");
    cli.add_option("--data", options.data, "folder for the client's and the server's data (made fresh when empty)");
    cli.add_flag("--verbose", options.verbose, "a line every thousand actions");
    cli.add_option("--shot", options.shot, "PNG of the screen left when no way back to a table is found");
    CLI11_PARSE(cli, argc, argv);

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (options.data.empty()) {
        options.data = std::filesystem::temp_directory_path() / ("mahjong-monkey-" + std::to_string(::getpid()));
    }
    std::error_code error;
    std::filesystem::remove_all(options.data, error);
    std::filesystem::create_directories(options.data / "assets", error);

    devserver::ServerOptions serverOptions;
    serverOptions.dataDirectory = options.data / "server";
    serverOptions.seed = options.seed;
    std::string problem;
    const std::optional<Player> made = makePlayer(serverOptions.dataDirectory, options.seed, problem);
    if (!made) {
        std::fprintf(stderr, "monkey: no account: %s\n", problem.c_str());
        return kFailedStart;
    }
    auto server = std::make_unique<devserver::DevServer>();
    if (const std::string failed = server->start(serverOptions); !failed.empty()) {
        std::fprintf(stderr, "monkey: %s\n", failed.c_str());
        return kFailedStart;
    }
    // From now on the servers come back on the ports they first took.
    const devserver::BoundPorts ports = server->ports();
    serverOptions.httpPort = ports.http;
    serverOptions.loginPort = ports.login;
    serverOptions.lobbyPort = ports.lobby;
    serverOptions.gamePort = ports.game;
    app::LaunchOptions launch;
    launch.assets = options.data / "assets";
    launch.data = options.data / "client";
    launch.frameWidth = kFrameWidth;
    launch.frameHeight = kFrameHeight;
    if (!app::configureFiles(launch, argv[0])) return kFailedStart;
    if (!pointConfigurationAt(launch.assets, ports)) return kFailedStart;

    engine::OffscreenSurface surface(kFrameWidth, kFrameHeight);
    if (!surface.isValid()) return kFailedStart;
    engine::Director& director = engine::Director::instance();
    director.attach(&surface);
    engine::Audio::instance().open();

    int exitCode = 0;
    {
        auto host = std::make_shared<platform::RecordingHost>();
        host->answers().versionCode = MAHJONG_VERSION_CODE;
        host->answers().launchParams = "mahjong://" + made->account + ":" + ComplexMD5(made->password.c_str()) +
                                       "@login?arg1=&arg2=&arg3=0&arg4=0";
        platform::installHost(host);
        AppDelegate application;
        if (application.onLaunched()) {
            Monkey monkey(options, *made, server, serverOptions);
            monkey.run();
            if (monkey.findTable()) {
                std::fprintf(stderr, "monkey: %d actions with seed %u, and back at a table\n", options.actions,
                             options.seed);
            } else {
                std::fprintf(stderr, "monkey: after %d actions with seed %u no way back to a table (scene %d)\n",
                             options.actions, options.seed, RunningSceneTag());
                monkey.describeScreen(options.shot);
                exitCode = kNoWayBack;
            }
        } else {
            exitCode = kFailedStart;
        }
        engine::Http::instance().shutdown();
        director.shutdown();
    }
    engine::Audio::instance().close();
    server.reset();
    std::filesystem::remove_all(options.data, error);
    return exitCode;
}

int main(int argc, char** argv) {
    try {
        return runMonkey(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "monkey: %s\n", error.what());
        return kFailedStart;
    }
}
