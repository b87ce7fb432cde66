#include "engine/render/texture.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/asset_misses.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/render/gl_context.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

constexpr int kBytesPerPixel = 4;
constexpr unsigned kOpaque = 255;
static_assert(Director::kContentScale == 2.0f, "the texture header's default scale follows the content scale");

struct FormatInfo {
    Texture::Format format;
    GLenum gl;
    int bytesPerPixel;
};

constexpr FormatInfo kFormats[] = {
    {Texture::Format::RGBA8888, GL_RGBA, 4},
    {Texture::Format::RGB888, GL_RGB, 3},
    {Texture::Format::Alpha8, GL_ALPHA, 1},
};

const FormatInfo& formatInfo(Texture::Format format) {
    for (const auto& info : kFormats)
        if (info.format == format) return info;
    return kFormats[0];
}

// Larger than any texture a phone takes: a header claiming more is not believed.
constexpr int kLargestSide = 16384;
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kPngSizeEnd = 24;  // signature, IHDR length and type, width and height
constexpr std::uint8_t kJpegMarker = 0xff;
constexpr std::uint8_t kJpegStart = 0xd8;

struct PixelSize {
    int width;
    int height;
};

unsigned bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    unsigned value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8U | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

std::optional<PixelSize> believable(unsigned width, unsigned height) {
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

/// JPEG markers that start a frame, whose header holds the size: every SOFn but the DHT, JPG and DAC markers.
bool startsFrame(std::uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

/// A marker without a length: TEM and the restart markers.
bool standsAlone(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7);
}

/// The pixel size that a PNG's or a JPEG's header gives, without decoding it; nothing for any other file or a
/// header cut short.
std::optional<PixelSize> headerSize(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() >= kPngSizeEnd && std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) {
        constexpr std::size_t kChunkType = 12;
        if (bytes[kChunkType] != 'I' || bytes[kChunkType + 1] != 'H' || bytes[kChunkType + 2] != 'D' ||
            bytes[kChunkType + 3] != 'R')
            return std::nullopt;
        return believable(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
    }
    if (bytes.size() < 2 || bytes[0] != kJpegMarker || bytes[1] != kJpegStart) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != kJpegMarker) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == kJpegMarker) {  // fill byte
            ++at;
            continue;
        }
        if (standsAlone(marker)) {
            at += 2;
            continue;
        }
        const std::size_t length = bigEndian(bytes, at + 2, 2);
        if (startsFrame(marker)) {
            // Length, sample precision, then height and width.
            if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
            return believable(bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2));
        }
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

// Periods of use start at 1, so that a texture never drawn counts as undrawn in each.
std::uint32_t usePeriod = 1;
// Frames counted by the director, for pictures read in the background; and those asked for since the cache last
// took them. Both main thread only.
std::uint32_t frameCount = 0;
std::vector<Ref<Texture>>& backgroundReads() {
    static std::vector<Ref<Texture>> value;
    return value;
}
// Every living texture that can be let go and read again from its file, whichever cache made it.
std::unordered_set<const Texture*>& readable() {
    static std::unordered_set<const Texture*> value;
    return value;
}

// The picture library's conversions share pixel formats between threads without a lock that every thread can
// see, so one decoding runs at a time, on whichever thread.
std::mutex& decodingMutex() {
    static std::mutex value;
    return value;
}

std::uint8_t premultiply(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + kOpaque / 2) / kOpaque);
}

}  // namespace

// Image ----------------------------------------------------------------------------------------------------------

std::unique_ptr<Image> Image::load(std::string_view file) {
    if (!Files::exists(file)) {
        reportMissingAsset(AssetKind::Picture, file, fmt::format("picture missing: {}", file));
        return nullptr;
    }
    const auto bytes = Files::readBytes(file);
    if (!bytes) return nullptr;
    std::unique_lock decoding(decodingMutex());
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* decoded = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
    if (decoded == nullptr) {
        logWarning("picture {} cannot be decoded: {}", file, IMG_GetError());
        return nullptr;
    }
    const bool hasAlpha = SDL_ISPIXELFORMAT_ALPHA(decoded->format->format) || decoded->format->palette != nullptr;
    // ABGR8888 is R, G, B, A in memory on a little-endian machine; RGBA32 names that byte order everywhere.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) {
        logWarning("picture {} cannot be converted: {}", file, SDL_GetError());
        return nullptr;
    }
    auto image = std::make_unique<Image>();
    image->width_ = rgba->w;
    image->height_ = rgba->h;
    image->hasAlpha_ = hasAlpha;
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * kBytesPerPixel;
    image->pixels_.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        const auto* from =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
        std::copy(from, from + rowBytes, image->pixels_.begin() + static_cast<std::ptrdiff_t>(rowBytes * row));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    decoding.unlock();
    if (hasAlpha) {
        // Through a plain pointer: pictures have millions of bytes, and unoptimised builds pay for each access.
        std::uint8_t* pixel = image->pixels_.data();
        for (std::uint8_t* const end = pixel + image->pixels_.size(); pixel != end; pixel += kBytesPerPixel) {
            const std::uint8_t alpha = pixel[3];
            pixel[0] = premultiply(pixel[0], alpha);
            pixel[1] = premultiply(pixel[1], alpha);
            pixel[2] = premultiply(pixel[2], alpha);
        }
    }
    return image;
}

std::unique_ptr<Image> Image::fromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel) {
        logWarning("picture of {}x{} with {} bytes of pixels", width, height, rgba.size());
        return nullptr;
    }
    auto image = std::make_unique<Image>();
    image->width_ = width;
    image->height_ = height;
    image->pixels_ = std::move(rgba);
    return image;
}

// Texture --------------------------------------------------------------------------------------------------------

Texture* Texture::fromImage(const Image& image) {
    Texture* texture = make<Texture>();
    texture->replace(image);
    return texture;
}

Texture* Texture::blank(int pixelWidth, int pixelHeight, Format format) {
    Texture* texture = make<Texture>();
    texture->format_ = format;
    texture->allocate(pixelWidth, pixelHeight, nullptr);
    return texture;
}

Texture* Texture::deferred(std::string_view file, int pixelWidth, int pixelHeight) {
    Texture* texture = make<Texture>();
    texture->width_ = pixelWidth;
    texture->height_ = pixelHeight;
    texture->fileName_ = file;
    texture->waiting_ = true;
    texture->markReadable();
    return texture;
}

void Texture::beginUsePeriod() {
    ++usePeriod;
}

int Texture::releaseUndrawn() {
    return releaseEach([](const Texture& texture) { return texture.drawnInPeriod_ != usePeriod; });
}

int Texture::releaseIdle() {
    return releaseEach([](const Texture& texture) {
        return texture.background_ && frameCount - texture.drawnInFrame_ >= kIdleFrames;
    });
}

int Texture::releaseEach(const std::function<bool(const Texture&)>& wanted) {
    int released = 0;
    for (const Texture* texture : readable())
        if (!texture->waiting_ && wanted(*texture)) {
            texture->letGo();
            ++released;
        }
    return released;
}

void Texture::markReadable() {
    reloadable_ = true;
    readable().insert(this);
}

void Texture::letGo() const {
    if (name_ != 0 && generation_ == glContextGeneration()) glDeleteTextures(1, &name_);
    name_ = 0;
    waiting_ = true;
}

void Texture::countFrame() {
    ++frameCount;
}

std::vector<Ref<Texture>> Texture::takeBackgroundReads() {
    std::vector<Ref<Texture>> taken;
    taken.swap(backgroundReads());
    return taken;
}

Texture::~Texture() {
    if (reloadable_) readable().erase(this);
    if (name_ != 0 && generation_ == glContextGeneration()) glDeleteTextures(1, &name_);
}

void Texture::replace(const Image& image) {
    format_ = Format::RGBA8888;
    waiting_ = false;
    allocate(image.width(), image.height(), image.pixels().data());
}

bool Texture::prepare() const {
    drawnInPeriod_ = usePeriod;
    drawnInFrame_ = frameCount;
    if (!waiting_) return true;
    if (background_) {
        if (!requested_) {
            requested_ = true;
            backgroundReads().emplace_back(const_cast<Texture*>(this));
        }
        return false;
    }
    waiting_ = false;
    uploadRead(Image::load(fileName_).get());  // a file that fails names itself in the log
    return true;
}

void Texture::finishBackgroundRead(const Image* image) const {
    requested_ = false;
    if (!waiting_) return;
    waiting_ = false;
    uploadRead(image);
}

void Texture::uploadRead(const Image* image) const {
    if (image && (image->width() != width_ || image->height() != height_))
        logWarning("picture {} is {}x{}, not the {}x{} its header gives", fileName_, image->width(), image->height(),
                   width_, height_);
    if (image && image->width() == width_ && image->height() == height_) {
        makeGlTexture(width_, height_, image->pixels().data());
        return;
    }
    // Drawn as nothing, at the size that frames and sprites were given.
    constexpr std::uint8_t kClear[kBytesPerPixel] = {};
    makeGlTexture(1, 1, kClear);
}

void Texture::allocate(int pixelWidth, int pixelHeight, const std::uint8_t* pixels) {
    width_ = pixelWidth;
    height_ = pixelHeight;
    makeGlTexture(pixelWidth, pixelHeight, pixels);
}

void Texture::makeGlTexture(int pixelWidth, int pixelHeight, const std::uint8_t* pixels) const {
    // A fresh name in every case; the old one is given back only if this context gave it.
    if (name_ != 0 && generation_ == glContextGeneration()) glDeleteTextures(1, &name_);
    glGenTextures(1, &name_);
    generation_ = glContextGeneration();
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum gl = formatInfo(format_).gl;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(gl), pixelWidth, pixelHeight, 0, gl, GL_UNSIGNED_BYTE, pixels);
    // Pictures need not be powers of two, which GLES 2 allows only without mipmaps and with clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applyFilter();
}

Size Texture::size() const {
    return {static_cast<float>(width_) / pixelsPerPoint_, static_cast<float>(height_) / pixelsPerPoint_};
}

void Texture::upload(int x, int y, int width, int height, const std::uint8_t* pixels) {
    if (name_ == 0 || pixels == nullptr) return;
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum gl = formatInfo(format_).gl;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, gl, GL_UNSIGNED_BYTE, pixels);
}

void Texture::setLinearFilter(bool linear) {
    linear_ = linear;
    applyFilter();
}

void Texture::applyFilter() const {
    if (name_ == 0) return;
    glBindTexture(GL_TEXTURE_2D, name_);
    const GLint filter = linear_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// TextureCache ---------------------------------------------------------------------------------------------------

struct TextureCache::State {
    std::unordered_map<std::string, Ref<Texture>> textures;
    std::unordered_set<std::string> failed;

    // Asynchronous loads: names go to the worker, decoded pictures come back; both guarded by `mutex`.
    struct Decoded {
        std::string file;
        std::unique_ptr<Image> image;
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> requests;
    std::deque<Decoded> decoded;
    bool stopping = false;
    std::thread worker;
    // Main thread only: who waits for which file, and the textures whose pictures are read in the background.
    std::unordered_map<std::string, std::vector<std::function<void(Texture*)>>> waiting;
    std::unordered_map<std::string, Ref<Texture>> reading;

    /// Called with `mutex` held.
    void request(std::string file) {
        if (!worker.joinable()) worker = std::thread([this] { work(); });
        requests.push_back(std::move(file));
        wake.notify_one();
    }

    void work() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || !requests.empty(); });
            if (stopping) return;
            std::string file = std::move(requests.front());
            requests.pop_front();
            lock.unlock();
            auto image = Image::load(file);
            lock.lock();
            decoded.push_back({std::move(file), std::move(image)});
        }
    }
};

TextureCache::TextureCache() : state_(std::make_unique<State>()) {}

TextureCache::~TextureCache() {
    if (state_->worker.joinable()) {
        {
            std::lock_guard lock(state_->mutex);
            state_->stopping = true;
        }
        state_->wake.notify_all();
        state_->worker.join();
    }
}

Texture* TextureCache::get(std::string_view file) {
    if (Texture* texture = find(file)) return texture;
    std::string key(file);
    if (state_->failed.contains(key)) return nullptr;
    // Only pictures that come with the game wait for their first draw. A downloaded one is decoded at once, so that
    // a broken download answers null and whoever asked for it can fetch it again.
    const std::string path = Files::fullPath(file);
    const std::string downloads = Files::writableDirectory();
    if (!path.empty() && (downloads.empty() || !path.starts_with(downloads))) {
        const auto bytes = Files::readBytes(path);
        if (const auto size = bytes ? headerSize(*bytes) : std::nullopt) {
            Texture* texture = Texture::deferred(file, size->width, size->height);
            state_->textures[std::move(key)] = texture;
            return texture;
        }
    }
    const auto image = Image::load(file);
    if (!image) {
        state_->failed.insert(std::move(key));
        return nullptr;
    }
    return add(file, *image);
}

Texture* TextureCache::find(std::string_view file) const {
    const auto found = state_->textures.find(std::string(file));
    return found == state_->textures.end() ? nullptr : found->second.get();
}

Texture* TextureCache::add(std::string_view key, const Image& image) {
    Texture* texture = Texture::fromImage(image);
    texture->setFileName(key);
    state_->textures[std::string(key)] = texture;
    return texture;
}

void TextureCache::loadAsync(std::string_view file, std::function<void(Texture*)> done) {
    std::string key(file);
    auto& waiters = state_->waiting[key];
    waiters.push_back(std::move(done));
    if (waiters.size() > 1) return;  // already on its way
    std::lock_guard lock(state_->mutex);
    if (find(file) != nullptr || state_->failed.contains(key)) {
        // Known already: answered from the next pump, as a load would be.
        state_->decoded.push_back({std::move(key), nullptr});
        return;
    }
    state_->request(std::move(key));
}

void TextureCache::remove(std::string_view key) {
    state_->textures.erase(std::string(key));
}

void TextureCache::clear() {
    state_->textures.clear();
    state_->failed.clear();
}

void TextureCache::reloadAll() {
    for (auto& [key, texture] : state_->textures) {
        if (texture->waiting()) continue;  // its first draw loads it from the file anyway
        if (const auto image = Image::load(key)) texture->replace(*image);
    }
}

Texture* TextureCache::addDecoded(std::string_view file, const Image& image) {
    Ref<Texture>& entry = state_->textures[std::string(file)];
    if (!entry) entry = make<Texture>();
    entry->replace(image);
    entry->setFileName(file);
    if (!entry->reloadable_) entry->markReadable();
    return entry.get();
}

void TextureCache::pump() {
    std::vector<Ref<Texture>> wanted = Texture::takeBackgroundReads();
    if (!wanted.empty()) {
        std::lock_guard lock(state_->mutex);
        for (Ref<Texture>& texture : wanted) {
            std::string file = texture->fileName();
            if (state_->reading.try_emplace(file, std::move(texture)).second) state_->request(std::move(file));
        }
    }
    {
        // Checked before anything is made: even an empty deque allocates, and most frames have nothing here.
        std::lock_guard lock(state_->mutex);
        if (state_->decoded.empty()) return;
    }
    std::deque<State::Decoded> finished;
    {
        std::lock_guard lock(state_->mutex);
        finished.swap(state_->decoded);
    }
    for (auto& item : finished) {
        if (const auto read = state_->reading.extract(item.file)) {
            read.mapped()->finishBackgroundRead(item.image.get());
            if (!state_->waiting.contains(item.file)) continue;
        }
        Texture* texture = find(item.file);
        if (texture == nullptr && item.image) texture = add(item.file, *item.image);
        if (texture == nullptr) state_->failed.insert(item.file);
        const auto waiters = state_->waiting.extract(item.file);
        if (waiters.empty()) continue;
        for (const auto& done : waiters.mapped())
            if (done) done(texture);
    }
}

}  // namespace engine
