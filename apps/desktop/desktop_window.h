/// The desktop's window: a GLES 2.0 context over an SDL window that shows the phone's portrait frame scaled to
/// fit, upright for portrait scenes and wide for turned ones. The engine draws the portrait frame at the largest
/// size of the phone's aspect ratio that the window's drawable holds; presenting copies that picture and draws it
/// into the window turned and letterboxed. The layout is the phone's whatever the window's size, since only the
/// aspect ratio decides the visible design area.
#pragma once

#include <cstdint>
#include <string>

#include <SDL.h>

#include "common/frame_placement.h"
#include "engine/base/geometry.h"
#include "engine/scene/director.h"

namespace app {

class DesktopWindow : public engine::Surface {
public:
    DesktopWindow(int frameWidth, int frameHeight);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// False (after one log line) when there is no window or no GL.
    bool isValid() const { return valid_; }
    SDL_Window* sdlWindow() const { return window_; }
    std::uint32_t windowId() const { return SDL_GetWindowID(window_); }

    /// Fits the frame to the window's drawable again; true when its size changed (tell the director).
    bool updateFrame();
    /// Turns the window for a turned (wide) or upright scene; keeps its area as near as the screen allows.
    void setTurned(bool turned);
    bool isTurned() const { return turned_; }
    /// A point in window coordinates as frame pixels (y down from the frame's top); false outside the picture.
    bool windowToFrame(engine::Vec2 window, engine::Vec2& frame) const;
    /// A distance on screen (window coordinates) as one in the frame, turned with the picture.
    engine::Vec2 windowDeltaToFrame(engine::Vec2 delta) const;

    engine::Size framePixels() const override;
    void present() override;
    void startTextInput(const engine::Rect& area) override;
    void stopTextInput() override;
    std::string clipboardText() const override;

private:
    bool createPresenter();
    FramePlacement placement() const;
    engine::Size drawableSize() const;
    /// The window's size that fits the screen for the picture's orientation.
    void fitToScreen();
    engine::Vec2 drawablePerWindow() const;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int phoneWidth_;  // the phone's frame, whose aspect ratio the drawn frame keeps
    int phoneHeight_;
    int frameWidth_;  // the frame as drawn now
    int frameHeight_;
    bool turned_ = false;
    bool valid_ = false;
    std::uint32_t copy_ = 0;  // the last frame's picture
    int copyWidth_ = 0;
    int copyHeight_ = 0;
    std::uint32_t program_ = 0;
    std::uint32_t vertices_ = 0;
    int positionAttribute_ = -1;
    int texCoordAttribute_ = -1;
    int textureUniform_ = -1;
};

}  // namespace app
