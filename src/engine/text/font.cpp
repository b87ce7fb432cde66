/*
 * Loads font files through FreeType and turns single characters into coverage bitmaps with
 * whole-pixel measures. Font::find keeps one Font per requested name in a table that owns it, so
 * callers hold plain pointers and must not delete them. Each Font has one face with one current
 * size, which metrics and rasterise both select before reading anything from it. The face reads
 * from an open file descriptor for as long as it lives.
 */
#include "engine/text/font.h"

#include <ft2build.h>

#include "engine/base/asset_misses.h"
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/io/files.h"

namespace engine {

namespace {

constexpr int kFixedPointShift = 6;  // FreeType's 26.6 numbers
constexpr int kFixedPointOne = 1 << kFixedPointShift;

// Adds half a pixel before dropping the fraction, so halves go up: 95 (1.48) gives 1, 96 (1.5)
// gives 2 and -96 gives -1.
int roundFixed(FT_Pos value) {
    return static_cast<int>((value + kFixedPointOne / 2) >> kFixedPointShift);
}

// Started on first use and kept for the whole run; a failed start is remembered as null and not
// tried again.
FT_Library library() {
    static FT_Library instance = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            logError("The font engine could not be started; texts will not show");
            return static_cast<FT_Library>(nullptr);
        }
        return made;
    }();
    return instance;
}

// Faces by the name they were asked for; null for a file that could not be loaded, so it is reported once.
std::map<std::string, std::unique_ptr<Font>, std::less<>>& faces() {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> all;
    return all;
}

/// FreeType's read of a face's stream: a seek when `count` is 0 (0 for success), otherwise the bytes read.
unsigned long readStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count == 0) return offset <= stream->size ? 0 : 1;
    const int fd = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    // pread may return fewer bytes than asked for, so it is repeated until the request is filled;
    // end of file or an error leaves a short count, which FreeType treats as a failed read.
    while (done < count) {
        const ssize_t got = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got <= 0) break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

void closeStream(FT_Stream stream) {
    ::close(static_cast<int>(stream->descriptor.value));
    stream->descriptor.value = -1;
}

}  // namespace

struct Font::State {
    // The face reads its file through this stream, which it closes when it is done.
    FT_StreamRec stream{};
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    // The size last set on the face, 0 before the first one; it spares setting the same size again
    // for each glyph.
    int pixelSize = 0;
    // The face must go while the stream member still exists, since releasing it calls closeStream.
    // The destructor body runs before members are destroyed, which ensures this.
    ~State() {
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
    }
};

Font* Font::find(std::string_view file) {
    const std::string_view name = file.empty() ? kDefaultTextFont : file;
    auto& all = faces();
    if (auto it = all.find(name); it != all.end()) return it->second.get();
    // The empty entry is made before loading, so each early return below leaves a null that later
    // lookups find. Map references stay valid when other entries are added.
    std::unique_ptr<Font>& slot = all[std::string(name)];
    FT_Library lib = library();
    if (!lib) return nullptr;
    const std::string path = Files::fullPath(name);
    if (path.empty()) {
        reportMissingAsset(AssetKind::Font, name,
                           fmt::format("Font file {} was not found; its texts will not show", name));
        return nullptr;
    }
    // On the heap because FreeType keeps a pointer to the stream inside; moving the unique_ptr
    // into the Font leaves that address unchanged.
    auto state = std::make_unique<State>();
    // Read from the file as glyphs are asked for, not mapped or copied whole: a large font with thousands of
    // ideographs costs only the small buffers FreeType reads its tables and outlines into.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0) ::close(fd);
        logWarning("Font file {} could not be read; its texts will not show", name);
        return nullptr;
    }
    state->stream.descriptor.value = fd;
    state->stream.size = static_cast<unsigned long>(info.st_size);
    state->stream.read = readStream;
    state->stream.close = closeStream;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &state->stream;
    // On an error FreeType has already closed the stream, so the descriptor is not closed again
    // here.
    if (const FT_Error error = FT_Open_Face(lib, &args, 0, &state->face); error != 0) {
        state->face = nullptr;
        logWarning("Font file {} is not a font FreeType can read; its texts will not show", name);
        return nullptr;
    }
    // Glyphs are rendered from outlines alone, so a font with only bitmaps is refused; leaving
    // here releases the face and its file through State.
    if (!FT_IS_SCALABLE(state->face)) {
        logWarning("Font file {} has no outlines; its texts will not show", name);
        return nullptr;
    }
    FT_Stroker_New(lib, &state->stroker);
    static int nextId = 0;  // never reused, so glyphs cached for a forgotten face cannot be mistaken for others
    slot.reset(new Font(nextId++, std::string(name), std::move(state)));
    return slot.get();
}

Font::Font(int id, std::string file, std::unique_ptr<State> state)
    : id_(id), file_(std::move(file)), state_(std::move(state)) {}

Font::~Font() = default;

bool Font::selectSize(int pixelSize) {
    if (pixelSize <= 0) return false;
    if (state_->pixelSize == pixelSize) return true;
    // The remembered size changes only after success, so a refused size is tried again on the next
    // request.
    if (FT_Set_Pixel_Sizes(state_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    state_->pixelSize = pixelSize;
    return true;
}

FontMetrics Font::metrics(int pixelSize) {
    if (!selectSize(pixelSize)) return {};
    const FT_Size_Metrics& m = state_->face->size->metrics;
    return {roundFixed(m.ascender), roundFixed(m.descender), roundFixed(m.height)};
}

// Clears the output first, so a failure leaves no pixels of an earlier glyph. A character the font
// lacks has index 0 and yields the font's missing-glyph shape, not a failure.
bool Font::rasterise(char32_t codePoint, int pixelSize, int outline, GlyphBitmap& out) {
    out = {};
    if (!selectSize(pixelSize)) return false;
    FT_Face face = state_->face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    // Taken before stroking, so an outlined glyph advances the pen exactly as far as its plain
    // fill.
    out.advance = roundFixed(face->glyph->advance.x);

    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return false;
    if (outline > 0 && state_->stroker && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The radius is in 26.6 units: an outline of 2 pixels becomes 128. Without a stroker the
        // plain shape is rendered.
        FT_Stroker_Set(state_->stroker, static_cast<FT_Fixed>(outline) * kFixedPointOne, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // The outer border alone: the fill is drawn over it.
        FT_Glyph_StrokeBorder(&glyph, state_->stroker, false, true);
    }
    // On success the bitmap replaces the glyph and the outline is freed; on failure the glyph is
    // still the old one and has to be released here.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // Source rows start pitch bytes apart, which may be more than the width, and are packed
        // tightly: with width 5 and pitch 8, row 2 is read from byte 16 and written at 10. A blank
        // glyph such as a space copies nothing and still succeeds.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
    }
    FT_Done_Glyph(glyph);
    return true;
}

}  // namespace engine
