/// A fixture for tests that draw: an offscreen surface attached to the director with a design resolution, a
/// running scene to add nodes to, a folder of assets on the search path, a captured log, and pixel read-back in
/// design points. Frames are 2 pixels a point by default, as on a phone.
#pragma once

#include <cmath>
#include <cstdint>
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
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace engine::testing {

class GlTest : public ::testing::Test {
protected:
    explicit GlTest(Size framePixels = {256, 256}, Size design = {128, 128},
                    ResolutionPolicy policy = ResolutionPolicy::FixedWidth)
        : surface_(static_cast<int>(framePixels.width), static_cast<int>(framePixels.height)),
          design_(design),
          policy_(policy) {}

    void SetUp() override {
        ASSERT_TRUE(surface_.isValid()) << "no GLES 2 context";
        previousSink_ = setLogSink([this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
        assets_ = std::filesystem::temp_directory_path() /
                  ("gl-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial()));
        std::filesystem::create_directories(assets_);
        Files::setSearchPath({assets_});
        Director& director = Director::instance();
        director.attach(&surface_);
        director.setDesignResolution(design_, policy_);
        scene_ = Scene::create();
        director.runWithScene(scene_);
        // The scene starts running with the first frame; tests then add to a running scene.
        director.step(0);
    }

    void TearDown() override {
        scene_.reset();
        Director::instance().shutdown();
        FramePool::drain();
        // The surface dies with the fixture; the next test of the same process attaches its own.
        Director::instance().attach(nullptr);
        setLogSink(previousSink_);
        std::error_code ignored;
        std::filesystem::remove_all(assets_, ignored);
    }

    Scene* scene() const { return scene_.get(); }
    OffscreenSurface& surface() { return surface_; }
    Renderer& renderer() { return Director::instance().renderer(); }

    /// Draws one frame (advancing the clock by `dt`) and leaves it readable.
    void drawFrame(float dt = 0) { Director::instance().step(dt); }

    /// The pixel under a design point.
    Color4B pixelAt(Vec2 point) {
        // Frame pixels count from the top, as windows and touches do; GL counts from the bottom.
        const Vec2 frame = Director::instance().designToFrame(point);
        const float fromBottom = surface_.framePixels().height - frame.y;
        return surface_.pixelAt(static_cast<int>(std::floor(frame.x)), static_cast<int>(std::floor(fromBottom)));
    }

    /// The folder on the search path that `writeAsset` and `writePng` fill.
    const std::filesystem::path& assetFolder() const { return assets_; }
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
    /// A picture of one colour.
    void writeSolidPng(std::string_view name, int width, int height, Color4B color) {
        std::vector<std::uint8_t> rgba;
        rgba.reserve(static_cast<std::size_t>(width * height * 4));
        for (int i = 0; i < width * height; ++i)
            rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
        writePng(name, width, height, rgba);
    }

    /// Lines logged since the test began.
    std::vector<std::string> logLines;

private:
    static int& serial() {
        static int value = 0;
        return value;
    }

    OffscreenSurface surface_;
    Size design_;
    ResolutionPolicy policy_;
    Ref<Scene> scene_;
    std::filesystem::path assets_;
    std::function<void(LogLevel, std::string_view)> previousSink_;
};

/// Colours compare within a small tolerance, as blending rounds.
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3) {
    const auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "rgba(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
               << ") is not rgba(" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
               << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
