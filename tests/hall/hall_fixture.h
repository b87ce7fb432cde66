/// The hall on a real offscreen frame of a phone, with the built assets, a fresh writable directory and settings,
/// a recording host, and a loopback server that serves a game list and its icons and counts what it was asked.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/base/object.h"
#include "engine/drive/driver.h"
#include "engine/render/offscreen_surface.h"
#include "engine/scene/scene.h"
#include "platform/recording_host.h"

class CHallGameListScene;

namespace hall_testing {

/// A game list of `count` games named "游戏1"..., each with its own icon; the first is this game itself.
std::string gameList(int count, const std::string& imageRoot);

class HallTest : public ::testing::Test {
protected:
    static constexpr int kFrameWidth = 720;
    static constexpr int kFrameHeight = 1280;

    explicit HallTest(int frameWidth = kFrameWidth, int frameHeight = kFrameHeight)
        : surface(frameWidth, frameHeight) {}

    void SetUp() override;
    void TearDown() override;

public:
    /// Serves `count` games, enters the hall and runs it until every icon is shown.
    CHallGameListScene* enterHallWithGames(int count);

    std::string url(std::string_view path) const;
    /// Runs frames until `done` holds or the patience runs out; answers whether it held.
    bool runUntil(const std::function<bool()>& done);
    void frames(int count);
    /// Makes the hall and runs it until its entry is over.
    CHallGameListScene* enterHall();
    /// Answers the driver's command and expects it to succeed.
    void drive(const std::string& command);

protected:
    void serveList(std::string body) {
        std::lock_guard lock(mutex);
        listBody = std::move(body);
    }
    int iconRequests() {
        std::lock_guard lock(mutex);
        int total = 0;
        for (const auto& [name, count] : iconsAsked)
            total += count;
        return total;
    }

    std::filesystem::path folder;
    engine::OffscreenSurface surface;
    std::shared_ptr<platform::RecordingHost> host;
    engine::Driver driver;

    httplib::Server server;
    std::thread listener;
    int port = 0;
    std::mutex mutex;
    std::string listBody;
    std::map<std::string, int> iconsAsked;
    std::atomic<bool> holdIcons{false};
    std::atomic<int> listRequests{0};
};

}  // namespace hall_testing
