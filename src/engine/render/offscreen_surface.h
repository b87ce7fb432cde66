/// A drawing surface without a window on screen: a hidden SDL window with a GLES 2.0 context and an 8-bit
/// stencil buffer, made with SDL's offscreen video driver unless SDL_VIDEODRIVER names another. GL tests and the
/// headless driver draw into it and read the pixels back; presenting only finishes the frame, so what was drawn
/// stays readable until the next frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/director.h"

namespace engine {

class OffscreenSurface : public Surface {
public:
    /// Makes the window and its context and makes the context current. Check `isValid`: without a usable GL
    /// driver the surface logs why and stays empty.
    OffscreenSurface(int pixelWidth, int pixelHeight);
    ~OffscreenSurface() override;
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    bool isValid() const;
    /// Changes the drawable size; tell the director through `frameResized`.
    void resize(int pixelWidth, int pixelHeight);
    void makeCurrent();

    Size framePixels() const override;
    void present() override;

    /// RGBA of the whole frame, top row first, as a picture file holds it.
    std::vector<std::uint8_t> readPixels() const;
    /// One pixel of the frame, counted from the bottom-left corner as GL and design space count.
    Color4B pixelAt(int x, int y) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
