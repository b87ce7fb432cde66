/*
 * Reads RGBA pixels from GL, reorders them into top-row-first pictures, makes them opaque, and can
 * rotate them and write them as PNG. Both readFramebuffer overloads need a current GL context and
 * end in opaquePicture, which checks the size. An empty picture stands for failure on that path,
 * and savePng turns it into an error text.
 */
#include "engine/drive/frame_picture.h"

#include <algorithm>
#include <memory>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {
constexpr int kChannels = 4;
constexpr std::uint8_t kOpaque = 255;
}  // namespace

FramePicture readFramebuffer(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t row = static_cast<std::size_t>(width) * kChannels;
    std::vector<std::uint8_t> bottomUp(row * height);
    // Asks for rows without padding, which the buffer size and the row offsets below rely on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // GL delivers the bottom row first: with a height of 3, output row 0 comes from row 2 and
        // output row 2 from row 0.
        std::copy_n(bottomUp.data() + row * (height - 1 - y), row, topDown.data() + row * y);
    }
    return opaquePicture(width, height, std::move(topDown));
}

FramePicture readFramebuffer(std::uint32_t framebuffer, int width, int height) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    FramePicture picture = readFramebuffer(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return picture;
}

FramePicture opaquePicture(int width, int height, std::vector<std::uint8_t> rgba) {
    // Only an exact size match passes, so a returned picture can be indexed from its width and
    // height alone.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * kChannels) return {};
    for (std::size_t i = kChannels - 1; i < rgba.size(); i += kChannels)
        rgba[i] = kOpaque;
    return {width, height, std::move(rgba)};
}

FramePicture turnUpright(const FramePicture& portrait) {
    FramePicture upright{portrait.height, portrait.width, {}};
    upright.rgba.resize(portrait.rgba.size());
    // The portrait's right edge becomes the top: portrait (x, y) lands at (y, width - 1 - x).
    for (int y = 0; y < portrait.height; ++y) {
        for (int x = 0; x < portrait.width; ++x) {
            const std::size_t from = (static_cast<std::size_t>(y) * portrait.width + x) * kChannels;
            // In a portrait 2 wide and 3 high, the top-right pixel (1, 0) goes to row 2 - 1 - 1 =
            // 0, column 0, the top-left corner of the 3 by 2 result.
            const std::size_t to = (static_cast<std::size_t>(portrait.width - 1 - x) * upright.width + y) * kChannels;
            std::copy_n(portrait.rgba.data() + from, kChannels, upright.rgba.data() + to);
        }
    }
    return upright;
}

bool savePng(const FramePicture& picture, const std::string& file, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0) {
        error = "there is no frame to save";
        return false;
    }
    // The surface borrows the pixels instead of copying them, so the picture has to outlive it;
    // freeing the surface leaves them alone.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                           picture.height, 32, picture.width * kChannels, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        error = std::string("cannot write ") + file + ": " + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
