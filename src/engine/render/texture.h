/// Pictures: decoded images (safe on any thread) and GL textures (main thread), and the shared texture cache.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace engine {

/// RGBA pixels, premultiplied, top row first.
class Image {
public:
    Image() = default;
    /// Decodes a PNG or JPEG found through the file search path; logs one line naming the file and answers
    /// null when it is missing or corrupt. Safe to call from a worker thread.
    static std::unique_ptr<Image> load(std::string_view file);
    static std::unique_ptr<Image> fromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool hasAlpha() const { return hasAlpha_; }

private:
    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = true;
    std::vector<std::uint8_t> pixels_;
};

class Texture : public Object {
public:
    enum class Format { RGBA8888, RGB888, Alpha8 };
    static Texture* fromImage(const Image& image);
    /// An empty texture of that size, for render targets and glyph atlases.
    static Texture* blank(int pixelWidth, int pixelHeight, Format format);
    ~Texture() override;

    std::uint32_t glName() const { return name_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    /// Size in points: pixels divided by the content scale.
    Size size() const;
    Format format() const { return format_; }
    bool premultiplied() const { return true; }
    /// Replaces a rectangle of pixels (glyph atlases).
    void upload(int x, int y, int width, int height, const std::uint8_t* pixels);
    void setLinearFilter(bool linear);
    /// Replaces the whole picture, of any size, under a new GL name (after the context was lost).
    void replace(const Image& image);
    /// Pixels per point: the content scale unless set otherwise (render targets sized in pixels).
    void setPixelsPerPoint(float scale) { pixelsPerPoint_ = scale; }
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    /// The file the cache loaded it from, or empty; the test driver shows it.
    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string_view file) { fileName_ = file; }

    Texture() = default;

private:
    void allocate(int pixelWidth, int pixelHeight, const std::uint8_t* pixels);
    std::uint32_t name_ = 0;
    std::uint32_t generation_ = 0;  // of the context that gave the name
    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::RGBA8888;
    float pixelsPerPoint_ = 2.0f;  // the director's content scale
    bool linear_ = true;
    std::string fileName_;
};

/// Textures by file name. Loading a missing or corrupt file logs once and answers null.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    Texture* get(std::string_view file);
    Texture* find(std::string_view file) const;
    Texture* add(std::string_view key, const Image& image);
    /// Decodes on a worker and calls back on the main thread (from the frame loop) with the texture or null.
    void loadAsync(std::string_view file, std::function<void(Texture*)> done);
    void remove(std::string_view key);
    void clear();
    /// Re-uploads every texture from its file after the GL context was lost.
    void reloadAll();
    /// Runs the callbacks of finished asynchronous loads; the frame loop calls it.
    void pump();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
