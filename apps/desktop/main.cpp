// mahjong: the client in a desktop window. The mouse is the finger, the wheel scrolls the list under the pointer
// (and presses nothing), Escape is the back key, minimising sends the client to the background and restoring brings it
// back. Typing and the input method's composition reach the focused text box; Ctrl+V pastes into it. Losing the display
// ends the program as closing the window does, but with 1 and one line that says so.
#include <algorithm>
#include <cstdlib>

#include <SDL.h>

#include "common/launch_options.h"
#include "core/app/app_delegate.h"
#include "desktop_window.h"
#include "display_watch.h"
#include "engine/base/log.h"
#include "engine/drive/frame_input.h"
#include "engine/io/audio.h"
#include "engine/io/http.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "platform/desktop_host.h"
#include "platform/host.h"

namespace {

constexpr int kFailedStart = 1;
constexpr int kLostDisplay = 1;
constexpr double kLongestStep = 0.1;  // after a stall the clock jumps no further than this
constexpr Uint32 kBackgroundWaitMs = 100;
/// With it set, every touch that reaches the client is logged; the window's test reads it.
constexpr const char* kTraceInputVariable = "MAHJONG_TRACE_INPUT";

struct KeyMapping {
    SDL_Keycode sdl;
    engine::KeyCode key;
};
constexpr KeyMapping kKeys[] = {
    {SDLK_ESCAPE, engine::KeyCode::Back},    {SDLK_AC_BACK, engine::KeyCode::Back},
    {SDLK_MENU, engine::KeyCode::Menu},      {SDLK_RETURN, engine::KeyCode::Enter},
    {SDLK_KP_ENTER, engine::KeyCode::Enter}, {SDLK_BACKSPACE, engine::KeyCode::Backspace},
    {SDLK_DELETE, engine::KeyCode::Delete},  {SDLK_LEFT, engine::KeyCode::Left},
    {SDLK_RIGHT, engine::KeyCode::Right},    {SDLK_HOME, engine::KeyCode::Home},
    {SDLK_END, engine::KeyCode::End},        {SDLK_TAB, engine::KeyCode::Tab},
};

bool isEditingKey(engine::KeyCode key) {
    return key != engine::KeyCode::Back && key != engine::KeyCode::Menu;
}

engine::KeyCode mapKey(SDL_Keycode sdl) {
    for (const KeyMapping& mapping : kKeys) {
        if (mapping.sdl == sdl) return mapping.key;
    }
    return engine::KeyCode::Unknown;
}

/// How far one notch of the wheel moves a list, in points.
constexpr float kWheelNotchPoints = 48;

void traceTouches() {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onBegan = [](engine::Touch* touch, engine::Event*) {
        engine::logInfo("touch began at ({:.0f}, {:.0f})", touch->location().x, touch->location().y);
        return false;
    };
    engine::Director::instance().events().addListener(listener, -1);
}

class Desktop {
public:
    Desktop(app::DesktopWindow& window, engine::Application& application)
        : window_(window), application_(application) {}

    /// Runs until the window is closed or its display is gone.
    void run() {
        engine::Director& director = engine::Director::instance();
        Uint64 last = SDL_GetPerformanceCounter();
        while (!quit_ && !app::displayLost()) {
            SDL_Event event;
            if (background_) {
                if (SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) handle(event);
                last = SDL_GetPerformanceCounter();
                continue;
            }
            while (SDL_PollEvent(&event))
                handle(event);
            if (quit_ || app::displayLost()) break;
            const Uint64 now = SDL_GetPerformanceCounter();
            const double elapsed = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
            last = now;
            director.step(static_cast<float>(std::min(elapsed, kLongestStep)));
            // Turning or refitting a window whose display is gone would wait for the server for ever.
            if (app::displayLost()) break;
            const engine::Scene* scene = director.runningScene();
            window_.setTurned(scene && scene->isTurned());
            if (window_.updateFrame()) director.frameResized();
            // Without vertical sync, wait out the rest of the frame.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / SDL_GetPerformanceFrequency();
            const double left = director.animationInterval() - spent;
            if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
        }
    }

private:
    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT: handleWindow(event.window); break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    engine::Vec2 frame;
                    if (window_.windowToFrame(pointer(event.button.x, event.button.y), frame)) {
                        last_ = frame;
                        input_.press(frame);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                if (input_.isPressed()) input_.move(clampedFrame(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    input_.release(clampedFrame(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEWHEEL: wheel(event.wheel); break;
            case SDL_KEYDOWN: handleKey(event.key, true); break;
            case SDL_KEYUP: handleKey(event.key, false); break;
            case SDL_TEXTINPUT: engine::TextInput::insert(event.text.text); break;
            case SDL_TEXTEDITING: engine::TextInput::composition(event.edit.text); break;
            default: break;
        }
    }

    /// Editing keys go to the focused text box alone; the rest, and everything without a focused box, become key
    /// events.
    static void handleKey(const SDL_KeyboardEvent& event, bool pressed) {
        const bool typing = engine::TextInput::focused() != nullptr;
        if (typing && pressed && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL)) {
            engine::TextInput::paste();
            return;
        }
        const engine::KeyCode key = mapKey(event.keysym.sym);
        if (key == engine::KeyCode::Unknown) return;
        if (typing && isEditingKey(key)) {
            if (pressed) engine::TextInput::key(key);
            return;
        }
        engine::Director::instance().events().dispatchKey(key, pressed);
    }

    /// The wheel moves the list under the pointer by code, so that no button beneath it takes a touch; it does
    /// nothing while a finger is down or while touches are off (during a fade).
    void wheel(const SDL_MouseWheelEvent& event) {
        engine::Director& director = engine::Director::instance();
        if (input_.isPressed() || !director.events().isEnabled()) return;
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        engine::Vec2 frame;
        if (!window_.windowToFrame(pointer(x, y), frame)) return;
        engine::ScrollView* view =
            engine::scrollViewUnderWheel(director.runningScene(), engine::FrameInput::frameToDesign(frame));
        if (!view) return;
        const float notches = static_cast<float>(event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y);
        view->wheel(notches * kWheelNotchPoints);
    }

    void handleWindow(const SDL_WindowEvent& event) {
        if (event.windowID != window_.windowId()) return;
        switch (event.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                if (background_) break;
                background_ = true;
                input_.cancel();
                application_.onBackground();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                if (!background_) break;
                background_ = false;
                application_.onForeground();
                engine::Director::instance().events().dispatchCustom(engine::kForegroundEvent);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (window_.updateFrame()) engine::Director::instance().frameResized();
                break;
            default: break;
        }
    }

    static engine::Vec2 pointer(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

    /// A finger that slides off the picture stays at its edge.
    engine::Vec2 clampedFrame(int x, int y) {
        engine::Vec2 frame;
        if (window_.windowToFrame(pointer(x, y), frame)) {
            last_ = frame;
            return frame;
        }
        const engine::Size size = window_.framePixels();
        return {std::clamp(last_.x, 0.0f, size.width), std::clamp(last_.y, 0.0f, size.height)};
    }

    app::DesktopWindow& window_;
    engine::Application& application_;
    engine::FrameInput input_;
    engine::Vec2 last_;
    bool quit_ = false;
    bool background_ = false;
};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The D-Bus library that SDL's X11 driver opens keeps a few buffers for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv) {
    app::LaunchOptions options;
    if (auto exitCode = app::parseLaunchOptions(argc, argv, "mahjong", options)) return *exitCode;
    if (!app::configureFiles(options, argv[0])) return kFailedStart;

    int exitCode = 0;
    {
        app::DesktopWindow window(options.frameWidth, options.frameHeight);
        if (!window.isValid()) return kFailedStart;
        engine::Director& director = engine::Director::instance();
        director.attach(&window);
        engine::Audio::instance().open();
        platform::DesktopHost::Options hostOptions = platform::DesktopHost::optionsFromEnvironment();
        hostOptions.versionCode = MAHJONG_VERSION_CODE;
        platform::installHost(std::make_shared<platform::DesktopHost>(std::move(hostOptions)));
        AppDelegate application;
        if (application.onLaunched()) {
            if (std::getenv(kTraceInputVariable)) traceTouches();
            Desktop(window, application).run();
            if (app::displayLost()) {
                engine::logError("the connection to the display was lost; closing");
                exitCode = kLostDisplay;
            }
        } else {
            engine::logError("the client did not start");
            exitCode = kFailedStart;
        }
        engine::Http::instance().shutdown();
        director.shutdown();
        engine::Audio::instance().close();
    }
    return exitCode;
}
