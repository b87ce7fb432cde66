/// A phone-shaped offscreen frame (360 x 640 pixels, the design 640 points wide) with the game's own assets,
/// settings kept in memory, the application object's calls recorded, and ways to pass time, switch scenes,
/// tap widgets through the real input path and save what is on screen.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "core/app/app_delegate.h"
#include "core/app/app_object_link.h"
#include "core/app/class_utils.h"
#include "core/app/loading_ctrl_layer.h"
#include "core/popups/popup_box.h"
#include "core/popups/waitting_layer.h"
#include "engine/io/audio.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/ui/widget.h"
#include "support/gl_test.h"

namespace shelltest {

class ShellTest : public engine::testing::GlTest {
protected:
    static constexpr float kFrame = 1.0f / 60;

    ShellTest() : GlTest({360, 640}, {AppDelegate::kDesignWidth, AppDelegate::kDesignHeight}) {}

    void SetUp() override {
        GlTest::SetUp();
        engine::Files::setSearchPath({MAHJONG_SOURCE_ASSETS, MAHJONG_ASSETS});
        engine::Settings::instance().open({});
        applink::reset();
        applink::setHorizontalBias(ComputeHorizontalBias(360, 640));
        applink::handlers().init = [this] { calls.emplace_back("init"); };
        applink::handlers().readyToReg = [this] { calls.emplace_back("readyToReg"); };
        applink::handlers().enterLobby = [this] { calls.emplace_back("enterLobby"); };
        applink::handlers().relogin = [this] { calls.emplace_back("relogin"); };
        applink::handlers().enterLogin = [this] { calls.emplace_back("enterLogin"); };
        applink::handlers().sendGetGamingNewest = [this] { calls.emplace_back("sendGetGamingNewest"); };
        applink::handlers().raiseEnterForeground = [this] { calls.emplace_back("raiseEnterForeground"); };
        CClassUtils::Init();
        engine::Audio::instance().setRecorder([this](std::string_view file) { played.emplace_back(file); });
    }

    void TearDown() override {
        engine::Audio::instance().setRecorder(nullptr);
        CLoadingCtrlLayer::WaitForWorkers();
        CClassUtils::ClearClassPool();
        applink::reset();
        GlTest::TearDown();
    }

    /// Passes time in frames of at most `frame` seconds.
    void advance(float seconds, float frame = kFrame) {
        for (float done = 0; done < seconds - 1e-4f; done += frame)
            drawFrame(std::min(frame, seconds - done));
    }

    /// Replaces the running scene with a fresh one of that tag and lets the switch happen.
    engine::Scene* enterScene(int tag) {
        engine::Scene* next = engine::Scene::create();
        next->setTag(tag);
        engine::Director::instance().replaceScene(next);
        drawFrame();
        return next;
    }

    engine::Scene* running() const { return engine::Director::instance().runningScene(); }

    /// Presses and releases at the widget's centre, through hit testing.
    void tap(engine::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        drawFrame();
        const engine::Rect area = widget->worldRect();
        const engine::Vec2 centre{area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
        engine::EventDispatcher& events = engine::Director::instance().events();
        events.touchBegan(1, centre);
        events.touchEnded(1, centre);
    }

    /// Children of the running scene that carry the message-box tag.
    int boxesOnScreen() const {
        int count = 0;
        for (const engine::Node* child : running()->children())
            if (child->tag() == CPopupBox::kBoxTag) ++count;
        return count;
    }

    /// Writes the frame as a PNG into $MAHJONG_SHOTS, when that is set, for looking at.
    void shot(const std::string& name) {
        drawFrame();
        const char* folder = std::getenv("MAHJONG_SHOTS");
        if (!folder) return;
        std::vector<std::uint8_t> rgba = surface().readPixels();
        const engine::Size size = surface().framePixels();
        const int w = static_cast<int>(size.width);
        const int h = static_cast<int>(size.height);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(picture, nullptr);
        IMG_SavePNG(picture, (std::string(folder) + "/" + name + ".png").c_str());
        SDL_FreeSurface(picture);
    }

    std::vector<std::string> calls;
    std::vector<std::string> played;
};

}  // namespace shelltest
