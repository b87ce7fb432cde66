/// A running scene on an offscreen surface for widget tests, with touches through the director's dispatcher,
/// a clock to advance, a folder of assets, a captured log, and a surface that records text-input calls and
/// offers a clipboard.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/base/object.h"
#include "engine/io/files.h"
#include "engine/render/offscreen_surface.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/scene.h"

namespace engine::ui_testing {

/// Draws through the offscreen surface; remembers what the widgets asked of the platform.
class RecordingSurface : public Surface {
public:
    RecordingSurface(int width, int height) : offscreen(width, height) {}
    Size framePixels() const override { return offscreen.framePixels(); }
    void present() override { offscreen.present(); }
    void startTextInput(const Rect& area) override {
        textInputOn = true;
        textInputArea = area;
    }
    void stopTextInput() override { textInputOn = false; }
    std::string clipboardText() const override { return clipboard; }

    OffscreenSurface offscreen;
    bool textInputOn = false;
    Rect textInputArea;
    std::string clipboard;
};

inline constexpr const char* kTextFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class UiTest : public ::testing::Test {
protected:
    /// A frame of 2 pixels a point; the design width spans it and the visible height follows its shape.
    explicit UiTest(Size framePixels = {640, 960}, Size design = {320, 480})
        : surface_(static_cast<int>(framePixels.width), static_cast<int>(framePixels.height)), design_(design) {}

    void SetUp() override {
        ASSERT_TRUE(surface_.offscreen.isValid()) << "no GLES 2 context";
        previousSink_ = setLogSink([this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
        assets_ = std::filesystem::temp_directory_path() /
                  ("ui-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial()));
        std::filesystem::create_directories(assets_ / "fonts");
        std::error_code noFont;  // without it texts measure nothing, which only the text tests mind
        std::filesystem::create_symlink(kTextFont, assets_ / "fonts" / "text.ttc", noFont);
        Files::setSearchPath({assets_});
        Director& director = Director::instance();
        director.attach(&surface_);
        director.setDesignResolution(design_, ResolutionPolicy::FixedWidth);
        scene_ = Scene::create();
        director.runWithScene(scene_);
        step();
    }

    void TearDown() override {
        scene_.reset();
        Director::instance().shutdown();
        FramePool::drain();
        setLogSink(previousSink_);
        std::error_code ignored;
        std::filesystem::remove_all(assets_, ignored);
    }

    Scene* scene() const { return scene_.get(); }
    RecordingSurface& surface() { return surface_; }

    /// One frame of the engine clock.
    void step(float dt = 1.0f / 60) { Director::instance().step(dt); }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            step();
    }

    // Touches in design points, through the global dispatcher.
    EventDispatcher& events() { return Director::instance().events(); }
    void press(Vec2 at) { events().touchBegan(0, at); }
    void move(Vec2 at) { events().touchMoved(0, at); }
    void release(Vec2 at) { events().touchEnded(0, at); }
    void tap(Vec2 at) {
        press(at);
        release(at);
    }
    /// Presses, moves by `by` in `frames` steps with a frame of the clock between them, and releases.
    void drag(Vec2 from, Vec2 by, int frames = 10, bool lift = true) {
        press(from);
        for (int i = 1; i <= frames; ++i) {
            step();
            move(from + by * (static_cast<float>(i) / static_cast<float>(frames)));
        }
        if (lift) release(from + by);
    }

    void writeAsset(std::string_view name, std::string_view contents) {
        const auto path = assets_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }
    /// A PNG of straight-alpha RGBA pixels, top row first.
    void writePng(std::string_view name, int width, int height, const std::vector<std::uint8_t>& rgba) {
        const auto path = assets_ / name;
        std::filesystem::create_directories(path.parent_path());
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                                                  32, width * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(IMG_SavePNG(picture, path.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(picture);
    }
    /// Writes the last drawn frame as a PNG, to look at when a drawing test fails.
    void saveFrame(const std::string& path) {
        auto rgba = surface_.offscreen.readPixels();
        const Size size = surface_.framePixels();
        SDL_Surface* picture =
            SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), static_cast<int>(size.width), static_cast<int>(size.height),
                                               32, static_cast<int>(size.width) * 4, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(picture, path.c_str());
        SDL_FreeSurface(picture);
    }
    /// The pixel under a design point of the last drawn frame.
    Color4B pixelAt(Vec2 point) {
        const Director& director = Director::instance();
        const Vec2 frame = (point - director.visibleOrigin()) * director.frameScale();  // y up, as GL counts
        return surface_.offscreen.pixelAt(static_cast<int>(frame.x), static_cast<int>(frame.y));
    }
    std::size_t logged(std::string_view text) const {
        std::size_t n = 0;
        for (const auto& line : logLines)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::string> logLines;

private:
    static int& serial() {
        static int value = 0;
        return value;
    }

    RecordingSurface surface_;
    Size design_;
    Ref<Scene> scene_;
    std::filesystem::path assets_;
    std::function<void(LogLevel, std::string_view)> previousSink_;
};

}  // namespace engine::ui_testing
