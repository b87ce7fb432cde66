/// The desktop's window: a GLES 2.0 context over an SDL window that shows the phone's portrait frame scaled to
/// fit, upright for portrait scenes and wide for turned ones. The engine draws the portrait frame into the
/// window's own framebuffer at the size the window shows it at, turned or not; presenting draws that picture into
/// the window turned and letterboxed, pixel for pixel. The layout is the phone's whatever the window's size, since
/// only the aspect ratio decides the visible design area. The window opens centred on the screen and fitted to
/// it, and centres itself again when it turns.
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

    /// Fits the frame to the window's drawable again, making its framebuffer anew when its size changed; true
    /// then (tell the director).
    bool updateFrame();
    /// Turns the window for a turned (wide) or upright scene; keeps its area as near as the screen allows.
    void setTurned(bool turned);
    bool isTurned() const { return turned_; }
    /// A point in window coordinates as frame pixels (y down from the frame's top); false outside the picture.
    bool windowToFrame(engine::Vec2 window, engine::Vec2& frame) const;

    engine::Size framePixels() const override;
    std::uint32_t framebuffer() const override;
    void present() override;
    void startTextInput(const engine::Rect& area) override;
    void stopTextInput() override;
    std::string clipboardText() const override;

private:
    bool createPresenter();
    FramePlacement placement() const;
    engine::Size drawableSize() const;
    /// The window's size that fits the screen for the picture's orientation.
    SDL_Point fittedWindowSize(int display) const;
    void fitToScreen();
    void centre(int width, int height);
    int display() const;
    SDL_Rect usableBounds(int display) const;
    void createFramebuffer();
    void deleteFramebuffer();
    engine::Vec2 drawablePerWindow() const;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int phoneWidth_;  // the phone's frame, whose aspect ratio the drawn frame keeps
    int phoneHeight_;
    int frameWidth_ = 0;  // the frame as drawn now
    int frameHeight_ = 0;
    bool turned_ = false;
    bool valid_ = false;
    std::uint32_t framebuffer_ = 0;  // where the engine draws the frame
    std::uint32_t frameTexture_ = 0;
    std::uint32_t depthStencil_ = 0;
    bool packedDepthStencil_ = false;
    int largestFrame_ = 1;
    std::uint32_t program_ = 0;
    std::uint32_t vertices_ = 0;
    int positionAttribute_ = -1;
    int texCoordAttribute_ = -1;
    int textureUniform_ = -1;
};

}  // namespace app
