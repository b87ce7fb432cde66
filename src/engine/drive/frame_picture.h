/// A picture of the frame as the player sees it: read back from GL, turned upright for a scene that the player
/// holds sideways, and written as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// RGBA, top row first.
struct FramePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The pixels of the framebuffer bound now, opaque (a phone's screen has no alpha).
FramePicture readFramebuffer(int width, int height);
/// The pixels of that framebuffer (a surface's own, where the frame is drawn); the binding is kept as it was.
FramePicture readFramebuffer(std::uint32_t framebuffer, int width, int height);
/// A picture of RGBA rows, top row first, made opaque.
FramePicture opaquePicture(int width, int height, std::vector<std::uint8_t> rgba);

/// A turned scene is drawn rotated a quarter turn clockwise inside the portrait frame, so the player holds the
/// phone with its right edge up; this turns the picture the other way so that it reads upright.
FramePicture turnUpright(const FramePicture& portrait);

/// Writes a PNG; on failure answers false and puts the reason in `error`.
bool savePng(const FramePicture& picture, const std::string& file, std::string& error);

}  // namespace engine
