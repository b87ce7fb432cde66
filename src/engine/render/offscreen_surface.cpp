#include "engine/render/offscreen_surface.h"

#include <cstdlib>

#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr int kStencilBits = 8;
constexpr int kColorBits = 8;
constexpr int kBytesPerPixel = 4;

}  // namespace

struct OffscreenSurface::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int width = 0;
    int height = 0;
};

OffscreenSurface::OffscreenSurface(int pixelWidth, int pixelHeight) : state_(std::make_unique<State>()) {
    state_->width = pixelWidth;
    state_->height = pixelHeight;
    // An explicit choice in the environment wins, so the same code can draw into a real window when asked.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("offscreen surface: no video driver: {}", SDL_GetError());
        return;
    }
    // The GL driver stays loaded for the life of the process: surfaces come and go in tests, and a driver
    // unloaded and loaded again each time costs more than it frees.
    static const bool driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!driverLoaded) {
        logError("offscreen surface: no GL driver: {}", SDL_GetError());
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // The full version matters: SDL's default minor version is not 0 and some drivers refuse "2.1".
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, kColorBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, kColorBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, kColorBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, kColorBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    state_->window = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, pixelWidth,
                                      pixelHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (state_->window == nullptr) {
        logError("offscreen surface: no window: {}", SDL_GetError());
        return;
    }
    state_->context = SDL_GL_CreateContext(state_->window);
    if (state_->context == nullptr) {
        logError("offscreen surface: no GLES 2.0 context: {}", SDL_GetError());
        return;
    }
    makeCurrent();
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, pixelWidth, pixelHeight);
}

OffscreenSurface::~OffscreenSurface() {
    if (state_->context != nullptr) SDL_GL_DeleteContext(state_->context);
    if (state_->window != nullptr) SDL_DestroyWindow(state_->window);
}

bool OffscreenSurface::isValid() const {
    return state_->context != nullptr;
}

void OffscreenSurface::resize(int pixelWidth, int pixelHeight) {
    if (state_->window == nullptr) return;
    // The offscreen driver's drawable keeps the size it was made with, so a new window takes the old context:
    // textures and programs survive the change.
    SDL_Window* window = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, pixelWidth,
                                          pixelHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr || SDL_GL_MakeCurrent(window, state_->context) != 0) {
        logError("offscreen surface: cannot resize to {}x{}: {}", pixelWidth, pixelHeight, SDL_GetError());
        if (window != nullptr) SDL_DestroyWindow(window);
        makeCurrent();
        return;
    }
    SDL_DestroyWindow(state_->window);
    state_->window = window;
    state_->width = pixelWidth;
    state_->height = pixelHeight;
}

void OffscreenSurface::makeCurrent() {
    if (isValid()) SDL_GL_MakeCurrent(state_->window, state_->context);
}

Size OffscreenSurface::framePixels() const {
    return {static_cast<float>(state_->width), static_cast<float>(state_->height)};
}

void OffscreenSurface::present() {
    // Nobody looks at this surface: finishing the frame keeps it whole for reading, where a swap would not.
    if (isValid()) glFinish();
}

std::vector<std::uint8_t> OffscreenSurface::readPixels() const {
    if (!isValid()) return {};
    const int width = state_->width;
    const int height = state_->height;
    const auto rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        const auto from = bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row));
        std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes),
                  topDown.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(height - 1 - row)));
    }
    return topDown;
}

Color4B OffscreenSurface::pixelAt(int x, int y) const {
    if (!isValid() || x < 0 || y < 0 || x >= state_->width || y >= state_->height) return {0, 0, 0, 0};
    std::uint8_t rgba[kBytesPerPixel] = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace engine
