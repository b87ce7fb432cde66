// Frame cost of the table late in a hand: four hands, four rivers of eighteen tiles, three melds a seat, the
// dial, the bao tile and the side bar, in the real table scene at 720 x 1280, against a frame of the felt
// backdrop alone in the same run. The gate is at most 40 draw calls and at most 3 times the bare frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "core/app/app_delegate.h"
#include "core/app/app_object_link.h"
#include "core/app/loading_ctrl_layer.h"
#include "core/game_app.h"
#include "engine/io/files.h"
#include "engine/render/offscreen_surface.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "resident_memory.h"
#include "table/model/game_data.h"
#include "table/scene/main_game_scene.h"

namespace {

using namespace std::chrono;

constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 1280;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kGateRatio = 3.0;
constexpr std::uint32_t kGateDrawCalls = 40;
constexpr int kRiverLength = 18;
/// A frame of each effect sheet that the table loads: drawing one uploads its sheet.
constexpr const char* kEffectFrames[] = {"chow_0.png", "pong_0.png", "kong_0.png",
                                         "ting_0.png", "win_0.png",  "start_0.png"};

using Tiles = std::vector<std::int8_t>;

/// The table as it stands late in a hand, in the shape the server sends it.
void fillLateTable() {
    CGameData& data = *CGameData::GetInst();
    const Tiles melds[] = {{1, 2, 3, -1, 35, 35, 35, -1, 31, 54, 32, 54, 33, 54, 34, 55, -1},
                           {12, 12, 12, -1, 7, 8, 9, -1, 26, 26, 26, 26, -1},
                           {21, 22, 23, -1, 36, 36, 36, -1, 15, 16, 17, -1},
                           {4, 4, 4, -1, 27, 28, 29, -1, 0, 0, 0, 0, -1}};
    for (int seat = 0; seat < 4; ++seat) {
        CGameData::STilesInfo& tiles = data.tilesInfo[static_cast<std::size_t>(seat)];
        tiles.vecMelds = melds[seat];
        tiles.vecHand = seat == 0 ? Tiles{5, 6, 7, 13, 14} : Tiles(4, 0);
        tiles.vecRiver.clear();
        for (int i = 0; i < kRiverLength; ++i)
            tiles.vecRiver.push_back(static_cast<std::int8_t>(1 + (i * 7 + seat * 3) % 9 + 10 * ((i + seat) % 3)));
    }
    data.vecTingChairs.clear();
    data.nWallCount = 23;
    data.nBet = 100;
    data.byBankerChair = 0;
}

struct Stage {
    engine::OffscreenSurface surface{kFrameWidth, kFrameHeight};
    engine::Ref<engine::Scene> bare;
    engine::Ref<engine::Scene> table;

    Stage() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto& director = engine::Director::instance();
        director.attach(&surface);
        director.setDesignResolution({AppDelegate::kDesignWidth, AppDelegate::kDesignHeight},
                                     engine::ResolutionPolicy::FixedWidth);
        engine::Files::setSearchPath({MAHJONG_ASSETS});
        applink::setHorizontalBias(ComputeHorizontalBias(kFrameWidth, kFrameHeight));
        fillLateTable();
        CGameApp::Inst()->bBrokenGame = true;
        table = CMainGameScene::Create();
        // As the loading screen leaves them: the sheets that show now and then are read in the background.
        for (const auto& sheet : CLoadingCtrlLayer::kSheets)
            if (engine::Texture* texture = director.textures().find(sheet.image))
                texture->setReadInBackground(sheet.nowAndThen);
        bare = engine::Scene::create();
        if (engine::Sprite* felt = engine::Sprite::create("kit/felt_landscape.jpg")) {
            // Turned and stretched over the screen, as the table's layout shows it.
            const engine::Size visible = director.visibleSize();
            const engine::Size picture = felt->contentSize();
            felt->setRotation(90);
            felt->setScale(std::max(visible.height / picture.width, visible.width / picture.height));
            felt->setPosition(visible.width / 2, visible.height / 2);
            bare->addChild(felt);
        }
        director.runWithScene(table ? table.get() : bare.get());
        director.step(kFrameSeconds);
        director.step(1.0f);
    }

    void show(engine::Scene* scene) {
        auto& director = engine::Director::instance();
        director.replaceScene(scene);
        director.step(kFrameSeconds);
        director.step(kFrameSeconds);
    }

    static double frame() {
        const auto start = steady_clock::now();
        engine::Director::instance().step(kFrameSeconds);
        glFinish();
        return duration<double>(steady_clock::now() - start).count();
    }
};

Stage& stage() {
    static Stage instance;
    return instance;
}

void BM_LateTableFrame(benchmark::State& state) {
    Stage& s = stage();
    if (!s.table) {
        state.SkipWithError("the table scene could not be built");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(Stage::frame());
    state.counters["draw_calls"] = engine::Director::instance().renderer().lastFrameStats().drawCalls;
}
BENCHMARK(BM_LateTableFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The table and the bare felt in turn within one measurement. The table scene is kept alive between its turns,
/// so that each turn shows the same table.
void BM_TableGate(benchmark::State& state) {
    Stage& s = stage();
    if (!s.table) {
        state.SkipWithError("the table scene could not be built");
        return;
    }
    double bareSeconds = 0;
    double tableSeconds = 0;
    std::uint32_t drawCalls = 0;
    for (auto _ : state) {
        s.show(s.bare);
        for (int i = 0; i < 10; ++i)
            bareSeconds += Stage::frame();
        s.show(s.table);
        for (int i = 0; i < 10; ++i)
            tableSeconds += Stage::frame();
        drawCalls = engine::Director::instance().renderer().lastFrameStats().drawCalls;
    }
    const double ratio = tableSeconds / bareSeconds;
    state.counters["draw_calls"] = drawCalls;
    state.counters["ratio"] = ratio;
    if (drawCalls > kGateDrawCalls || ratio > kGateRatio)
        state.SkipWithError(
            fmt::format("gate missed: {} draw calls, {:.2f} times the bare frame", drawCalls, ratio).c_str());
}
BENCHMARK(BM_TableGate)->Iterations(20)->Unit(benchmark::kMillisecond);

/// CPU time of the calling thread. The rasteriser works on threads of its own, and waiting for it at the end
/// of a frame costs this thread nothing.
double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The client's own work in a table frame: timers, actions and the scene walk with drawing off ("update"), and
/// the whole frame's CPU on the main thread with drawing on, which adds building the batches and handing them to
/// GL ("frame"). The gate is the frame at most a twentieth of 1/60 s.
void BM_TableClientWork(benchmark::State& state) {
    Stage& s = stage();
    if (!s.table) {
        state.SkipWithError("the table scene could not be built");
        return;
    }
    s.show(s.table);
    engine::Director& director = engine::Director::instance();
    constexpr int kFrames = 20;
    double updateSeconds = 0;
    double frameSeconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        director.setDrawing(false);
        double start = threadSeconds();
        for (int i = 0; i < kFrames; ++i)
            director.step(kFrameSeconds);
        updateSeconds += threadSeconds() - start;
        director.setDrawing(true);
        start = threadSeconds();
        for (int i = 0; i < kFrames; ++i)
            director.step(kFrameSeconds);
        frameSeconds += threadSeconds() - start;
        frames += kFrames;
    }
    const double update = updateSeconds / static_cast<double>(frames);
    const double frame = frameSeconds / static_cast<double>(frames);
    state.counters["update_us"] = update * 1e6;
    state.counters["frame_cpu_us"] = frame * 1e6;
    state.counters["share_of_60hz"] = frame / kFrameSeconds;
    if (frame > kFrameSeconds / 20)
        state.SkipWithError(fmt::format("gate missed: {:.0f} us of CPU a frame", frame * 1e6).c_str());
}
BENCHMARK(BM_TableClientWork)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

long residentKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string wanted = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(wanted)) return std::atol(line.c_str() + wanted.size());
    return -1;
}

int reportResidentMemory(Resident point) {
    if (point == Resident::Window) {
        // A GL window and nothing else: the same offscreen surface, one cleared frame.
        engine::OffscreenSurface surface{kFrameWidth, kFrameHeight};
        if (!surface.isValid()) return 1;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        surface.present();
        std::printf("window: resident %ld KiB, peak %ld KiB\n", residentKiB("VmRSS"), residentKiB("VmHWM"));
        return 0;
    }
    Stage& s = stage();
    if (!s.table) {
        std::fprintf(stderr, "the table scene could not be built\n");
        return 1;
    }
    engine::Director& director = engine::Director::instance();
    for (int i = 0; i < 120; ++i)
        director.step(kFrameSeconds);
    if (point == Resident::TableEffects) {
        const auto timedFrame = [&director] {
            const auto start = std::chrono::steady_clock::now();
            director.step(kFrameSeconds);
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        std::printf("a frame of the table: %.1f ms\n", timedFrame());
        for (const char* frame : kEffectFrames) {
            engine::Sprite* effect = engine::Sprite::createWithFrameName(frame);
            if (effect == nullptr) {
                std::fprintf(stderr, "no effect frame %s\n", frame);
                return 1;
            }
            effect->setPosition(director.visibleSize().width / 2, director.visibleSize().height / 2);
            s.table->addChild(effect);
            // The frame that first wants a sheet asks for it; frames go on until it has come and shows.
            const auto asked = std::chrono::steady_clock::now();
            const double first = timedFrame();
            double longest = first;
            for (int frames = 1; effect->texture() != nullptr && effect->texture()->waiting() && frames < 600; ++frames)
                longest = std::max(longest, timedFrame());
            const double shown =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
            std::printf("%s: first frame %.1f ms, shown %.0f ms after it was asked for, longest frame %.1f ms\n", frame,
                        first, shown, longest);
            effect->removeFromParent();
        }
        director.step(kFrameSeconds);
        std::printf("table after effects: resident %ld KiB, peak %ld KiB\n", residentKiB("VmRSS"),
                    residentKiB("VmHWM"));
        // Sheets read in the background give their uploads back once they have not been drawn for a while.
        for (std::uint32_t i = 0; i < engine::Texture::kIdleFrames + 60; ++i)
            director.step(kFrameSeconds);
        std::printf("table once the effects have been idle: resident %ld KiB, peak %ld KiB\n", residentKiB("VmRSS"),
                    residentKiB("VmHWM"));
        return 0;
    }
    std::printf("table: resident %ld KiB, peak %ld KiB\n", residentKiB("VmRSS"), residentKiB("VmHWM"));
    return 0;
}
