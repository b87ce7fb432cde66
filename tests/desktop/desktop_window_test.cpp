// The test framework before the window's headers: the X11 macros they bring (None, Bool) would break it.
// clang-format off
#include <gtest/gtest.h>
// clang-format on
#include "desktop_window.h"

#include <chrono>
#include <optional>
#include <thread>

#include <SDL_syswm.h>

#include "engine/base/object.h"
#include "engine/drive/frame_picture.h"
#include "engine/render/clipping_node.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "virtual_screen.h"

#if defined(__SANITIZE_ADDRESS__)
// The D-Bus library that SDL's X11 driver opens keeps a few buffers for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

namespace app {
namespace {

using testing::VirtualScreen;

constexpr auto kSettle = std::chrono::seconds(5);
constexpr int kTolerance = 8;

class DesktopWindowTest : public ::testing::Test {
protected:
    static VirtualScreen& screen() {
        static VirtualScreen server;
        return server;
    }

    void SetUp() override { ASSERT_TRUE(screen().isValid()) << "no virtual X server"; }

    void TearDown() override {
        engine::Director& director = engine::Director::instance();
        director.shutdown();
        engine::FramePool::drain();
        director.attach(nullptr);
        window.reset();
    }

    DesktopWindow& open(int width, int height) {
        window.emplace(width, height);
        EXPECT_TRUE(window->isValid());
        return *window;
    }

    /// Handles what the window system sent, and fits the frame as the program's loop does.
    void settle() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        if (window->updateFrame()) engine::Director::instance().frameResized();
    }

    SDL_Rect areaOnScreen() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        EXPECT_TRUE(SDL_GetWindowWMInfo(window->sdlWindow(), &info));
        return screen().windowArea(info.info.x11.window);
    }

    std::optional<DesktopWindow> window;
};

::testing::AssertionResult wholeAndCentred(const SDL_Rect& at) {
    const bool whole =
        at.x >= 0 && at.y >= 0 && at.x + at.w <= VirtualScreen::kWidth && at.y + at.h <= VirtualScreen::kHeight;
    const bool centred = std::abs(at.x - (VirtualScreen::kWidth - at.w) / 2) <= 1 &&
                         std::abs(at.y - (VirtualScreen::kHeight - at.h) / 2) <= 1;
    if (whole && centred) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at.w << "x" << at.h << " at (" << at.x << ", " << at.y << ")";
}

TEST_F(DesktopWindowTest, AFrameTallerThanTheScreenOpensWholeAndCentredAndStaysSoTurned) {
    // 1280 pixels high on a 1024-pixel screen: shrunk to fit, the window must not keep a corner above the top.
    DesktopWindow& desktop = open(720, 1280);
    settle();
    const SDL_Rect upright = areaOnScreen();
    EXPECT_TRUE(wholeAndCentred(upright));
    EXPECT_LT(upright.h, VirtualScreen::kHeight);
    EXPECT_NEAR(static_cast<float>(upright.w) / upright.h, 720.0f / 1280, 0.01f);

    desktop.setTurned(true);
    settle();
    const SDL_Rect turned = areaOnScreen();
    EXPECT_TRUE(wholeAndCentred(turned));
    EXPECT_EQ(turned.w, upright.h);
    EXPECT_EQ(turned.h, upright.w);
}

TEST_F(DesktopWindowTest, ATurnedSceneIsDrawnAtTheSizeItIsShownAndShownPixelForPixel) {
    DesktopWindow& desktop = open(360, 640);
    engine::Director& director = engine::Director::instance();
    director.attach(&desktop);
    director.setDesignResolution({360, 640}, engine::ResolutionPolicy::FixedWidth);
    // The frame's left half red, its right half blue, with thin lines across it that blur at once when the
    // picture is scaled on the way to the screen.
    engine::Scene* scene = engine::Scene::create();
    scene->setTurned(true);
    engine::ColorLayer* right = engine::ColorLayer::create({0, 0, 255, 255}, {180, 640});
    right->setPosition({180, 0});
    scene->addChild(engine::ColorLayer::create({255, 0, 0, 255}, {180, 640}));
    scene->addChild(right);
    engine::ColorLayer* across = engine::ColorLayer::create({0, 255, 0, 255}, {360, 1});
    across->setPosition({0, 500});
    engine::ColorLayer* down = engine::ColorLayer::create({255, 255, 0, 255}, {1, 640});
    down->setPosition({90, 0});
    scene->addChild(across);
    scene->addChild(down);
    director.runWithScene(scene);
    desktop.setTurned(true);

    const struct {
        int windowWidth, windowHeight;  // 0: as turning made it
        int frameWidth, frameHeight;
    } cases[] = {
        {0, 0, 360, 640},       // turned, the window is the frame on its side
        {1000, 400, 400, 711},  // wider: the height decides, with bars left and right
        {500, 700, 281, 500},   // taller: the width decides, with bars above and below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "window " << c.windowWidth << "x" << c.windowHeight);
        if (c.windowWidth > 0) SDL_SetWindowSize(desktop.sdlWindow(), c.windowWidth, c.windowHeight);
        settle();
        ASSERT_EQ(desktop.framePixels(), engine::Size(c.frameWidth, c.frameHeight));
        ASSERT_EQ(director.frameSize(), desktop.framePixels());

        // The frame turned upright is what the screen must show, centred in the window.
        engine::FramePicture shown;
        std::vector<std::uint8_t> onScreen;
        int differing = 0;
        const auto deadline = std::chrono::steady_clock::now() + kSettle;
        do {
            director.step(0);
            shown = engine::turnUpright(engine::readFramebuffer(desktop.framebuffer(), c.frameWidth, c.frameHeight));
            const SDL_Rect at = areaOnScreen();
            onScreen = screen().pixels(
                {at.x + (at.w - shown.width) / 2, at.y + (at.h - shown.height) / 2, shown.width, shown.height});
            differing = 0;
            for (std::size_t i = 0; i < shown.rgba.size() && i < onScreen.size(); ++i)
                differing += std::abs(shown.rgba[i] - onScreen[i]) > kTolerance ? 1 : 0;
            if (onScreen.size() == shown.rgba.size() && differing == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        ASSERT_EQ(onScreen.size(), shown.rgba.size());
        EXPECT_EQ(differing, 0) << "channels that differ between the frame and the screen";

        // Turned, the frame's right edge is on top: blue above, red below.
        const auto colourAt = [&](int x, int y) {
            const std::size_t i = (static_cast<std::size_t>(y) * shown.width + x) * 4;
            return std::array<int, 3>{onScreen[i], onScreen[i + 1], onScreen[i + 2]};
        };
        EXPECT_EQ(colourAt(shown.width / 4, 4), (std::array<int, 3>{0, 0, 255}));
        EXPECT_EQ(colourAt(shown.width / 4, shown.height - 4), (std::array<int, 3>{255, 0, 0}));
    }
}

TEST_F(DesktopWindowTest, TheWindowsFrameHasAStencilForClipping) {
    DesktopWindow& desktop = open(360, 640);
    engine::Director& director = engine::Director::instance();
    director.attach(&desktop);
    director.setDesignResolution({360, 640}, engine::ResolutionPolicy::FixedWidth);
    engine::Scene* scene = engine::Scene::create();
    engine::ColorLayer* hole = engine::ColorLayer::create({255, 255, 255, 255}, {100, 100});
    hole->setPosition({100, 300});
    engine::ClippingNode* clip = engine::ClippingNode::create(hole);
    clip->addChild(engine::ColorLayer::create({255, 255, 255, 255}));
    scene->addChild(clip);
    director.runWithScene(scene);
    settle();
    director.step(0);

    const engine::Size frame = desktop.framePixels();
    const engine::FramePicture shot =
        engine::readFramebuffer(desktop.framebuffer(), static_cast<int>(frame.width), static_cast<int>(frame.height));
    ASSERT_EQ(shot.width, 360);
    // Frame pixels count from the top: the hole spans x 100..200 and y 240..340.
    const auto red = [&](int x, int y) -> int { return shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4]; };
    EXPECT_EQ(red(150, 290), 255);  // inside the stencil
    EXPECT_EQ(red(50, 290), 0);     // outside it
    EXPECT_EQ(red(150, 100), 0);
}

}  // namespace
}  // namespace app
