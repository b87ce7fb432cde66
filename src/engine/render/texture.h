/// Pictures: decoded images (safe on any thread) and GL textures (main thread), and the shared texture cache.
///
/// A picture the cache loads from the asset folders has its size at once, read from the file's header, but is
/// decoded and uploaded only when it is first drawn: sheets of effects that a screen may never play cost no memory
/// until they play. The decoded pixels are let go as soon as GL has them. Once a new scene has run for a moment,
/// such a picture that it has not drawn gives its upload back and waits again, to be read anew on its next draw.
/// A picture that shows only now and then can be read in the background instead: its draw asks a worker for it
/// and shows nothing until it has come, and it gives its upload back whenever it has not been drawn for a while.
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

    /// A texture of the file's picture, of the size its header gives, decoded and uploaded on first use.
    static Texture* deferred(std::string_view file, int pixelWidth, int pixelHeight);
    ~Texture() override;

    /// The GL name; 0 while a deferred picture waits for its first use.
    std::uint32_t glName() const { return name_; }
    /// Readies the texture for a draw; the renderer calls it before binding, and draws nothing of it on false.
    /// A deferred picture that has not been drawn yet is decoded and uploaded now, or, when it is read in the
    /// background, asked for (false until it has come). A file that cannot be decoded logs one line naming it and
    /// draws as transparent pixels from then on.
    bool prepare() const;
    /// For pictures of the asset folders that show now and then, such as an effect's sheet: read again in the
    /// background when wanted, and given back after `kIdleFrames` frames without a draw.
    void setReadInBackground(bool background) { background_ = background; }
    bool readsInBackground() const { return background_; }
    static constexpr std::uint32_t kIdleFrames = 300;
    /// Asked for by draws since the last call, to be read in the background; the cache takes them every frame.
    static std::vector<Ref<Texture>> takeBackgroundReads();
    /// The picture read in the background has come (null when it could not be read); uploads it.
    void finishBackgroundRead(const Image* image) const;
    /// Counts a frame, for `releaseIdle`; the director calls it once a frame.
    static void countFrame();
    /// Gives back the uploads of the pictures read in the background that have not been drawn for `kIdleFrames`;
    /// answers how many.
    static int releaseIdle();
    /// True while a deferred picture is still waiting to be decoded.
    bool waiting() const { return waiting_; }
    /// Starts a new period of use, when a new scene comes; every texture counts as not drawn in it.
    static void beginUsePeriod();
    /// Gives back the uploads of the pictures read from the asset folders, whichever cache made them, that were
    /// not drawn in this period; their sizes and frames stay, and each one's next draw reads it again. Answers
    /// how many let go.
    static int releaseUndrawn();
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
    friend class TextureCache;  // marks the pictures it was handed decoded as ones it can read again
    /// Counts it among the pictures that can be let go and read again from their files.
    void markReadable();
    void allocate(int pixelWidth, int pixelHeight, const std::uint8_t* pixels);
    /// A fresh GL texture of those pixels under a new name; the size the texture reports stays as it is.
    void makeGlTexture(int pixelWidth, int pixelHeight, const std::uint8_t* pixels) const;
    void applyFilter() const;
    /// Deletes the GL texture of a picture that can be read again, which then waits for its next draw.
    void letGo() const;
    /// Lets go of each uploaded picture that can be read again and that `wanted` picks; answers how many.
    static int releaseEach(const std::function<bool(const Texture&)>& wanted);
    /// Uploads the decoded picture, or a transparent pixel when it is missing or not of the header's size.
    void uploadRead(const Image* image) const;
    // Set when a deferred picture is uploaded, which drawing does through a const texture.
    mutable std::uint32_t name_ = 0;
    mutable std::uint32_t generation_ = 0;  // of the context that gave the name
    mutable bool waiting_ = false;
    mutable std::uint32_t drawnInPeriod_ = 0;
    mutable std::uint32_t drawnInFrame_ = 0;
    mutable bool requested_ = false;  // a background read is on its way
    bool reloadable_ = false;         // read from a file of the asset folders, so it can be read again
    bool background_ = false;
    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::RGBA8888;
    float pixelsPerPoint_ = 2.0f;  // the director's content scale
    bool linear_ = true;
    std::string fileName_;
};

/// Textures by file name. A PNG or JPEG of the asset folders whose header gives its size is deferred; any other
/// file, and every file of the writable directory (downloads), is decoded at once. A missing file, or one that
/// cannot be read that far, logs once and answers null.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    Texture* get(std::string_view file);
    Texture* find(std::string_view file) const;
    Texture* add(std::string_view key, const Image& image);
    /// A picture of the asset folders decoded ahead of its first draw: shown at once, and let go and read again
    /// like one a cache defers, also once this cache is gone. A texture already known by that name takes the
    /// pixels, so frames that use it stay valid.
    Texture* addDecoded(std::string_view file, const Image& image);
    /// Decodes on a worker and calls back on the main thread (from the frame loop) with the texture or null.
    void loadAsync(std::string_view file, std::function<void(Texture*)> done);
    void remove(std::string_view key);
    void clear();
    /// Re-uploads every texture from its file after the GL context was lost.
    void reloadAll();
    /// Runs the callbacks of finished asynchronous loads, hands finished background reads to their textures and
    /// sends new ones to the worker; the frame loop calls it.
    void pump();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
