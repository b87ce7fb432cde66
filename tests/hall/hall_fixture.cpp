#include "hall_fixture.h"

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>
#include <unistd.h>

#include "core/game_app.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/settings.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "hall/home/hall_game_list_scene.h"

namespace hall_testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kPatience = 10s;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string gameList(int count, const std::string& imageRoot) {
    std::string games;
    for (int i = 1; i <= count; ++i) {
        const std::string token = i == 1 ? "vididi://" : fmt::format("game{}://", i);
        games +=
            fmt::format(R"({}{{"name": "游戏{}", "icon": "game{}.png", "iostoken": "{}", "androidtoken": "com.game{}",
            "appstorepath": "", "apkpath": "http://127.0.0.1/game{}.apk"}})",
                        i == 1 ? "" : ",", i, i, token, i, i);
    }
    return fmt::format(R"({{"title": {{"imageRoot": "{}"}}, "games": [{}]}})", imageRoot, games);
}

void HallTest::SetUp() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(surface.isValid()) << "no GLES 2 context";
    std::string pattern = (fs::temp_directory_path() / "hall-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    fs::create_directories(folder / "data");
    engine::Files::setSearchPath({MAHJONG_ASSETS});
    engine::Files::setWritableDirectory(folder / "data");
    engine::Settings::instance().open(folder / "data" / "settings.json");
    host = std::make_shared<platform::RecordingHost>();
    platform::installHost(host);

    const std::string icon = readFile(fs::path(MAHJONG_ASSETS) / "kit/round_green.png");
    ASSERT_FALSE(icon.empty());
    server.Get("/gamelist.json", [this](const httplib::Request&, httplib::Response& res) {
        ++listRequests;
        std::lock_guard lock(mutex);
        res.set_content(listBody, "application/json");
    });
    server.Get(R"(/icons/(.+))", [this, icon](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(mutex);
            ++iconsAsked[req.matches[1]];
        }
        while (holdIcons)
            std::this_thread::sleep_for(1ms);
        res.set_content(icon, "image/png");
    });
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    listener = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(1ms);
    CHallGameListScene::SetGameListURL(url("/gamelist.json"));

    engine::Director& director = engine::Director::instance();
    director.attach(&surface);
    director.runWithScene(engine::Scene::create());
    director.step(0);
}

void HallTest::TearDown() {
    holdIcons = false;
    engine::Director::instance().shutdown();
    engine::FramePool::drain();
    engine::Director::instance().attach(nullptr);
    engine::Http::instance().shutdown();
    platform::installHost(nullptr);
    server.stop();
    if (listener.joinable()) listener.join();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::string HallTest::url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", port, path);
}

void HallTest::frames(int count) {
    for (int i = 0; i < count; ++i)
        engine::Director::instance().step(engine::Driver::kFrameSeconds);
}

bool HallTest::runUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        frames(1);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

CHallGameListScene* HallTest::enterHall() {
    CHallGameListScene* hall = CHallGameListScene::Create();
    EXPECT_NE(hall, nullptr);
    if (hall == nullptr) return nullptr;
    engine::Director::instance().replaceScene(hall);
    frames(2);
    return hall;
}

CHallGameListScene* HallTest::enterHallWithGames(int count) {
    serveList(gameList(count, url("/icons/")));
    CHallGameListScene* hall = enterHall();
    if (hall == nullptr) return nullptr;
    const bool shown = runUntil([&] {
        for (const auto& game : hall->games())
            if (game->button.get() == nullptr || !game->button->isVisible()) return false;
        return hall->games().size() == static_cast<std::size_t>(count);
    });
    EXPECT_TRUE(shown);
    // The icons' little bounce ends before anyone looks.
    frames(30);
    return shown ? hall : nullptr;
}

void HallTest::drive(const std::string& command) {
    const std::string reply = driver.run(command);
    EXPECT_NE(reply.find(R"("ok":true)"), std::string::npos) << command << " -> " << reply;
}

}  // namespace hall_testing
