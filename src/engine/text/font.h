/// TrueType and OpenType faces (collections included) loaded through the file search path, and the glyphs they
/// rasterise at a size in pixels. Faces are kept for the process by file name; a file that is missing or not a
/// font logs one line the first time it is asked for and answers null ever after. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The font a FontStyle with an empty file means.
inline constexpr std::string_view kDefaultTextFont = "fonts/text.ttc";

/// Vertical measures of a face at one pixel size, y up from the baseline.
struct FontMetrics {
    int ascender = 0;
    int descender = 0;  // negative below the baseline
    int lineHeight = 0;
};

/// Coverage of one glyph, top row first, and where it sits relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};

class Font {
public:
    /// The face of that file (empty: the default text font), or null when it cannot be loaded.
    static Font* find(std::string_view file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Small number naming the face among those loaded, for glyph keys.
    int id() const { return id_; }
    const std::string& file() const { return file_; }
    FontMetrics metrics(int pixelSize);
    /// The glyph of a code point; `outline` > 0 gives the ring of that many pixels around it instead.
    bool rasterise(char32_t codePoint, int pixelSize, int outline, GlyphBitmap& out);

private:
    struct State;
    Font(int id, std::string file, std::unique_ptr<State> state);
    bool selectSize(int pixelSize);

    int id_;
    std::string file_;
    std::unique_ptr<State> state_;
};

}  // namespace engine
