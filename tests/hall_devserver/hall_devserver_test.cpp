/*
 * Runs the hall against a real development server on the loopback address and waits until the
 * games it serves are shown with their icons. Server, HTTP client and hall work together in one
 * process, with separate client and server folders under one temporary directory. The test steps
 * the director itself until the buttons appear, checks names and icon files, saves a picture, and
 * then takes everything down in a fixed order.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "dev_server.h"
#include "engine/base/object.h"
#include "engine/drive/driver.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/settings.h"
#include "engine/render/offscreen_surface.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "hall/home/hall_game_list_scene.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(HallAgainstTheDevelopmentServer, ShowsTheServersGamesWithTheirIcons) {
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::OffscreenSurface surface(720, 1280);
    ASSERT_TRUE(surface.isValid());
    std::string pattern = (fs::temp_directory_path() / "hall-dev-XXXXXX").string();
    // mkdtemp writes the real name over the X characters, so pattern is the folder's path only
    // after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    fs::create_directories(folder / "client");
    fs::create_directories(folder / "server");
    engine::Files::setSearchPath({MAHJONG_ASSETS});
    engine::Files::setWritableDirectory(folder / "client");
    engine::Settings::instance().open(folder / "client" / "settings.json");

    devserver::DevServer server;
    devserver::ServerOptions options;
    options.dataDirectory = folder / "server";
    ASSERT_EQ(server.start(options), "");
    // The port is asked of the running server, so this has to follow start.
    CHallGameListScene::SetGameListURL(fmt::format("http://127.0.0.1:{}/gamelist.json", server.ports().http));

    engine::Director& director = engine::Director::instance();
    director.attach(&surface);
    CHallGameListScene* hall = CHallGameListScene::Create();
    ASSERT_NE(hall, nullptr);
    director.runWithScene(hall);
    // A game may be listed before it has a button, so the null check must come before isVisible.
    const auto shown = [hall] {
        if (hall->games().size() != 3) return false;
        for (const auto& game : hall->games())
            if (game->button.get() == nullptr || !game->button->isVisible()) return false;
        return true;
    };
    // Network replies take real time, whatever frame time step is given. The limit therefore uses
    // the steady clock, and the short sleep gives other threads a chance to run.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!shown() && std::chrono::steady_clock::now() < until) {
        director.step(engine::Driver::kFrameSeconds);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(shown());
    EXPECT_EQ(hall->games()[0]->name, "四人麻将");
    EXPECT_EQ(hall->games()[0]->button->findByName<engine::Text>("GameNameLabel")->string(), "四人麻将");
    for (const auto& game : hall->games())
        EXPECT_TRUE(fs::is_regular_file(folder / "client" / game->icon)) << game->icon;
    for (int i = 0; i < 30; ++i)
        director.step(engine::Driver::kFrameSeconds);
    fs::create_directories(HALL_SHOTS);
    engine::Driver driver;
    // The driver answers with text, and the search needs this exact spelling without blanks.
    EXPECT_NE(driver.run(std::string("shot ") + HALL_SHOTS + "/hall-devserver-720x1280.png").find(R"("ok":true)"),
              std::string::npos);

    // The director lets go of the surface while that local object still exists, and the HTTP
    // client is shut down before the server it talks to.
    director.shutdown();
    engine::FramePool::drain();
    director.attach(nullptr);
    engine::Http::instance().shutdown();
    server.stop();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
